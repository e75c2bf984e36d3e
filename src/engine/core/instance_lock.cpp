// The single-instance lock on Linux: flock on a file opened without following links.
// flock belongs to the open file, not to the process, so two locks taken in one process
// exclude each other as two processes do (which lets the tests stand in for a second copy).
#include "engine/instance_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// O_NONBLOCK keeps open from waiting for a writer when the name is a FIFO; it changes
// nothing for a regular file, and flock is asked not to wait either.
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

}  // namespace

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor of the open file drops its flock
  fd_ = -1;
}

InstanceLock::Result InstanceLock::acquire(const std::string& directory, const std::string& name) {
  release();
  error_.clear();
  path_ = directory.empty() ? name + ".lock" : directory + (directory.back() == '/' ? "" : "/") + name + ".lock";

  // Without O_TRUNC: a file that is there already is locked as it is.
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  if (fd < 0) {
    const int why = errno;
    error_ = why == ELOOP ? "it is a symbolic link" : std::strerror(why);
    return why == EACCES || why == EROFS ? Result::NotWritable : Result::Unavailable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error_ = "it is not a regular file";
    ::close(fd);
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Result::HeldByOther;
    error_ = std::strerror(why);
    return Result::Unavailable;
  }
  fd_ = fd;
  return Result::Held;
}

}  // namespace engine
