// The frame clock on simulated time: exactly 60 frames a second whatever the display's
// vsync does, no burst of frames after a stall, and no skipped frames when behind.
#include <algorithm>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/frame_pacer.h"

namespace {

using engine::detail::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

constexpr auto kPeriod = microseconds(16667);

// Runs the loop for `seconds` of simulated time: pace, a frame of `work`, then a present
// that waits for the next retrace of a `refreshHz` display (0: no vsync). Returns the
// start time of every frame.
std::vector<Clock::time_point> run(double seconds, int refreshHz, microseconds work,
                                   microseconds stallAt = microseconds(-1), microseconds stall = {}) {
  FramePacer pacer;
  const Clock::time_point t0{};
  Clock::time_point t = t0;
  std::vector<Clock::time_point> starts;
  bool stalled = false;
  while (t - t0 < std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {
    t = std::max(t, pacer.next(t, kPeriod));
    starts.push_back(t);
    t += work;
    if (!stalled && stallAt.count() >= 0 && t - t0 >= stallAt) {
      t += stall;
      stalled = true;
    }
    if (refreshHz > 0) {
      const auto retrace = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refreshHz));
      t = t0 + ((t - t0) / retrace + 1) * retrace;
    }
  }
  return starts;
}

int framesBetween(const std::vector<Clock::time_point>& starts, double from, double to) {
  const Clock::time_point t0{};
  const auto a = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(from));
  const auto b = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(to));
  return int(std::count_if(starts.begin(), starts.end(), [&](auto s) { return s >= a && s < b; }));
}

TEST(FramePacer, SixtyFramesASecondAtEveryDisplayRate) {
  for (int hz : {0, 60, 75, 120, 144, 240}) {
    const auto starts = run(11.0, hz, microseconds(3000));
    EXPECT_NEAR(framesBetween(starts, 1.0, 11.0), 600, 1) << hz << " Hz";
  }
}

TEST(FramePacer, SlowFramesRunLateButAreNeverSkipped) {
  // 25 ms of work a frame: 40 frames a second, one after the other.
  const auto starts = run(5.0, 0, microseconds(25000));
  EXPECT_NEAR(framesBetween(starts, 1.0, 5.0), 160, 1);
}

TEST(FramePacer, NoBurstOfFramesAfterAStall) {
  // Half a second lost at t = 2 s: afterwards frames keep their 1/60 s spacing.
  const auto starts = run(6.0, 0, microseconds(2000), microseconds(2000000), microseconds(500000));
  for (std::size_t i = 1; i < starts.size(); ++i) {
    if (starts[i] < Clock::time_point{} + std::chrono::milliseconds(2600)) continue;
    EXPECT_GE(starts[i] - starts[i - 1], kPeriod) << "frame " << i;
  }
  EXPECT_NEAR(framesBetween(starts, 3.0, 6.0), 180, 1);
}

}  // namespace

namespace {

// A clock that only moves when the pacer sleeps; each sleep ends `overshoot` late, or
// early for the first `early` sleeps (a signal cutting them short).
struct SleepingClock {
  Clock::time_point t{};
  microseconds overshoot{50};
  int early = 0;
  int reads = 0, sleeps = 0;
};

TEST(FramePacer, WaitsBySleepingToTheDeadlineNotBySpinning) {
  struct Case {
    const char* name;
    microseconds wait;
    int early;
    int sleeps;
  };
  for (const Case& c : {Case{"a whole frame", kPeriod, 0, 1}, Case{"the last 100 us", microseconds(100), 0, 1},
                        Case{"two sleeps cut short", kPeriod, 2, 3}, Case{"no wait at all", microseconds(0), 0, 0}}) {
    SleepingClock clock;
    clock.early = c.early;
    const Clock::time_point deadline = clock.t + c.wait;
    FramePacer::waitUntil(
        deadline,
        [&] {
          ++clock.reads;
          return clock.t;
        },
        [&](Clock::time_point until) {
          ++clock.sleeps;
          if (clock.early > 0) {
            --clock.early;
            clock.t += (until - clock.t) / 2;
          } else {
            clock.t = until + clock.overshoot;
          }
        });
    EXPECT_GE(clock.t, deadline) << c.name;
    EXPECT_EQ(clock.sleeps, c.sleeps) << c.name;
    // A spinning wait reads the clock thousands of times a frame.
    EXPECT_LE(clock.reads, c.sleeps + 1) << c.name;
  }
}

}  // namespace
