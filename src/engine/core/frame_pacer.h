#pragma once
// Our own 60 Hz clock: frame k may start at t0 + k / fps, whatever the display's
// refresh rate or vsync does, so the loop runs exactly fps updates a second on average.
// More than kMaxBehind frames late (a stall, a debugger), the clock starts again from
// now instead of rushing frames to catch up. Engine-internal; time is handed in, so the
// logic is tested without a real clock.
#include <chrono>

namespace engine::detail {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kMaxBehind = 4;

  // The time the frame about to start must wait for (now or earlier: no wait).
  Clock::time_point next(Clock::time_point now, Clock::duration period) {
    if (!started_ || now - deadline_ > period * kMaxBehind) {
      started_ = true;
      deadline_ = now;
    }
    const Clock::time_point start = deadline_;
    deadline_ += period;
    return start;
  }
  void restart() { started_ = false; }

  // Waits until `deadline` by sleeping through the whole wait. Spinning on yield for the
  // last milliseconds, as a guard against oversleeping, kept a core busy for 2 ms of
  // every frame; a sleep to the deadline overshoots by tens of microseconds, far less
  // than the present's own jitter. A sleep cut short (a signal) sleeps again, a bounded
  // number of times.
  template <class Now, class SleepUntil>
  static void waitUntil(Clock::time_point deadline, Now now, SleepUntil sleepUntil) {
    for (int i = 0; i < kMaxSleeps && now() < deadline; ++i) sleepUntil(deadline);
  }
  static constexpr int kMaxSleeps = 8;

 private:
  bool started_ = false;
  Clock::time_point deadline_{};
};

}  // namespace engine::detail
