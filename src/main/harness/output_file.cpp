/*
 * Wraps one stdio stream and remembers its first failure, so that a caller can write many times
 * and ask once, at close().
 */
#include "main/harness/output_file.h"

#include <cerrno>
#include <cstring>

namespace harness {

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::string& path) {
  close();
  // Cleared after close(), which may itself note a failure of the previous file.
  error_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void OutputFile::noteFailure() {
  // Later failures don't replace the first. Callers zero errno beforehand, so an old value isn't
  // reported.
  if (error_.empty()) error_ = errno != 0 ? std::strerror(errno) : "write error";
}

void OutputFile::write(std::string_view bytes) {
  if (!file_ || bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) noteFailure();
}

void OutputFile::flush() {
  if (!file_) return;
  errno = 0;
  if (std::fflush(file_) != 0) noteFailure();
}

bool OutputFile::close() {
  if (file_) {
    errno = 0;
    // fclose flushes what is still buffered: its failure is a lost tail of the file.
    if (std::fclose(file_) != 0) noteFailure();
    file_ = nullptr;
  }
  return !failed();
}

}  // namespace harness
