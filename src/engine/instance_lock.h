#pragma once
// The single-instance lock: one running copy of the program per directory of its settings
// file. An advisory lock on a file named after the window title, so two copies never write
// the same qx.cfg (or log file) at once. The kernel drops the lock when the process ends,
// however it ends, so a crash leaves nothing stale behind.
#include <string>

namespace engine {

class InstanceLock {
 public:
  enum class Result {
    Held,         // this process holds the lock now
    HeldByOther,  // another process holds it: this copy must not run
    NotWritable,  // the directory takes no new files (no qx.cfg can be written there either)
    Unavailable,  // no lock can be made here for another reason (see error())
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on DIRECTORY/NAME.lock without waiting. The file is created when
  // missing (mode 0644, less the umask) and never truncated or written; a symbolic link, a
  // FIFO or anything else that is not a regular file at that name is refused as
  // Unavailable. A lock already held by this object is released first.
  Result acquire(const std::string& directory, const std::string& name);
  // Releases the lock (the file stays: removing it would let a third copy lock a new file
  // while a second still holds the old one).
  void release();

  bool held() const { return fd_ >= 0; }
  // The lock file's path, set by acquire whatever its result.
  const std::string& path() const { return path_; }
  // Why the last acquire gave NotWritable or Unavailable, else empty.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace engine
