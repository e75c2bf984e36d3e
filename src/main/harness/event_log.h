#pragma once
// The event log: "FRAME KIND FIELDS" lines, in the order things happen. The frame is the
// number of the FrameLoop pass running (0 for start-up).
#include <cstdio>
#include <string>
#include <string_view>

namespace harness {

class EventLog {
 public:
  ~EventLog();
  // False when the file cannot be created.
  bool open(const std::string& path);
  void write(std::string_view kind, std::string_view fields);
  void setFrame(int frame) { frame_ = frame; }
  int frame() const { return frame_; }

 private:
  std::FILE* file_ = nullptr;
  int frame_ = 0;
};

// Text fields with a backslash, a line break or a tab written as \\, \n and \t.
std::string escapeField(std::string_view text);
// A message box caption with each space written as '_'.
std::string captionField(std::string_view caption);

// The one log of the run. It is made before the board and the other singletons that still
// report at program exit, so it outlives them.
EventLog& eventLog();

}  // namespace harness
