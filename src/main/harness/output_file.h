#pragma once
// A file the harness writes its results to (the event log, the dumps): every write, flush
// and the close are checked, so a full disk or a failing device makes the run fail instead
// of leaving a short file behind a status of success.
#include <cstdio>
#include <string>
#include <string_view>

namespace harness {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the file cannot be created.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  void write(std::string_view bytes);
  void flush();
  // Closes the file; false when it or any write or flush before it failed.
  bool close();
  bool failed() const { return !error_.empty(); }
  // The system's message for the first failure, else empty.
  const std::string& error() const { return error_; }

 private:
  void noteFailure();

  std::FILE* file_ = nullptr;
  std::string error_;
};

}  // namespace harness
