#pragma once
// A FIFO for tests that check it is never opened blocking, with a watchdog: should the
// code under test wait on it after all, the watchdog opens the other end after a few
// seconds, so that the test fails on its expectations instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testsupport {

class FifoGuard {
 public:
  explicit FifoGuard(const std::filesystem::path& path) : path_(path) {
    made_ = ::mkfifo(path.c_str(), 0666) == 0;
    if (made_) watchdog_ = std::thread([this] { watch(); });
  }
  ~FifoGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    if (heldOpen_ >= 0) ::close(heldOpen_);
  }
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  bool made() const { return made_; }
  // Whether the watchdog had to release a reader or a writer waiting on the FIFO.
  bool released() {
    std::lock_guard lock(mutex_);
    return released_;
  }

 private:
  // After five seconds, and every second from then on (the code may open it again).
  void watch() {
    std::unique_lock lock(mutex_);
    auto wait = std::chrono::seconds(5);
    while (!wake_.wait_for(lock, wait, [this] { return done_; })) {
      released_ = true;
      wait = std::chrono::seconds(1);
      // A waiting reader is released by a writer that opens and closes at once (the
      // reader then reads the end); a waiting writer by a reader that stays until the end
      // of the test, so that its writes do not raise SIGPIPE.
      const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      if (heldOpen_ < 0) heldOpen_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    }
  }

  std::filesystem::path path_;
  bool made_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool released_ = false;
  int heldOpen_ = -1;
  std::thread watchdog_;
};

}  // namespace testsupport
