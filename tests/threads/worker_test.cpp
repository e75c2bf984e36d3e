// The worker thread: one job at a time, polled without waiting, its result once it has
// ended, the harness's deterministic mode, and the auto-reset event.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/internal.h"
#include "engine/thread.h"

namespace {

class Worker : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::worker::wait();
    engine::detail::setDeterministicWorkers(false);
  }
};

TEST_F(Worker, AJobRunsAloneAndItsResultIsReadAfterItEnds) {
  engine::Event release;
  std::atomic<bool> ran{false};
  ASSERT_TRUE(engine::worker::start([&] {
    release.wait(-1);
    ran = true;
    return true;
  }));
  EXPECT_FALSE(engine::worker::finished());
  EXPECT_FALSE(engine::worker::result());  // not before it has ended
  // A second job is refused and never runs while the first one is still running.
  bool secondRan = false;
  EXPECT_FALSE(engine::worker::start([&] { return secondRan = true; }));

  release.signal();
  engine::worker::wait();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(engine::worker::finished());
  EXPECT_TRUE(engine::worker::result());
  EXPECT_FALSE(secondRan);

  // Once the first has ended the next one may start; its result replaces the last.
  ASSERT_TRUE(engine::worker::start([] { return false; }));
  while (!engine::worker::finished()) engine::sleepMs(1);
  EXPECT_FALSE(engine::worker::result());
}

TEST_F(Worker, AJobThatThrowsEndsWithAFalseResult) {
  ASSERT_TRUE(engine::worker::start([]() -> bool { throw std::runtime_error("broken"); }));
  engine::worker::wait();
  EXPECT_TRUE(engine::worker::finished());
  EXPECT_FALSE(engine::worker::result());
  EXPECT_FALSE(engine::worker::start(nullptr));
}

TEST_F(Worker, DeterministicJobsHaveEndedWhenStartReturns) {
  engine::detail::setDeterministicWorkers(true);
  const auto caller = std::this_thread::get_id();
  std::thread::id ranOn;
  ASSERT_TRUE(engine::worker::start([&] {
    ranOn = std::this_thread::get_id();
    // Nothing else may start while this job runs, even in this mode.
    return !engine::worker::start([] { return true; });
  }));
  EXPECT_TRUE(ranOn == caller);
  EXPECT_TRUE(engine::worker::finished());
  EXPECT_TRUE(engine::worker::result());
}

TEST(Event, WaitsForASignalAndResetsItself) {
  engine::Event event;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(event.wait(20));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));

  event.signal();  // a signal before the wait is kept
  EXPECT_TRUE(event.wait(0));
  EXPECT_FALSE(event.wait(0));  // and consumed

  std::thread signaller([&] {
    engine::sleepMs(10);
    event.signal();
  });
  EXPECT_TRUE(event.wait(-1));
  signaller.join();
}

}  // namespace
