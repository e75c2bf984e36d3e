#include "engine/core/signal_watch.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace engine::detail {
namespace {

// The write end of the pipe of the SignalWatch that stands; -1 while none does.
volatile std::sig_atomic_t signalPipe = -1;

void onSignal(int signal) {
  const int fd = signalPipe;
  if (fd < 0) return;
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  errno = saved;
}

}  // namespace

SignalWatch::SignalWatch() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_ = fds[0];
  write_ = fds[1];
  signalPipe = write_;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

SignalWatch::~SignalWatch() {
  if (read_ < 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  signalPipe = -1;
  ::close(read_);
  ::close(write_);
}

int SignalWatch::take() const {
  unsigned char byte = 0;
  return read_ >= 0 && ::read(read_, &byte, 1) == 1 ? byte : 0;
}

}  // namespace engine::detail
