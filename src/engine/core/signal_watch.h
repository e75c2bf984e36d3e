#pragma once
// While a message box stands, SIGTERM, SIGINT and SIGHUP must end it: SDL's own handlers only
// queue a quit event that nobody pumps then. A SignalWatch puts handlers of its own in place
// for as long as it lives (and the program's back after), which wake a poll through a pipe.
#include <csignal>
#include <cstddef>
#include <iterator>

namespace engine::detail {

class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The descriptor to poll for reading; -1 when no pipe could be made.
  int fd() const { return read_; }
  // The signal that arrived, or 0.
  int take() const;

  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

 private:
  int read_ = -1, write_ = -1;
  struct sigaction previous_[std::size(kSignals)] {};
};

}  // namespace engine::detail
