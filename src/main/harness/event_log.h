#pragma once
// The event log: "FRAME KIND FIELDS" lines, in the order things happen. The frame is the
// number of the FrameLoop pass running (0 for start-up).
#include <string>
#include <string_view>

#include "main/harness/output_file.h"

namespace harness {

class EventLog {
 public:
  // False when the file cannot be created.
  bool open(const std::string& path) { return file_.open(path); }
  void write(std::string_view kind, std::string_view fields);
  void setFrame(int frame) { frame_ = frame; }
  // Hands what was written to the file, so that a run that crashes keeps its last frames.
  void flush() { file_.flush(); }
  // Ends the log; false when any of it could not be written (error() says why). Events
  // after the close are dropped.
  bool close() { return file_.close(); }
  const std::string& error() const { return file_.error(); }
  int frame() const { return frame_; }

 private:
  OutputFile file_;
  int frame_ = 0;
};

// Text fields with a backslash, a line break or a tab written as \\, \n and \t.
std::string escapeField(std::string_view text);
// A message box caption with each space written as '_'.
std::string captionField(std::string_view caption);

// The event log holds only what the same data, qx.cfg, options and input decide. The
// engine's log line naming the OpenGL driver ("video: RENDERER, 4.5 ...") differs from
// machine to machine: it stays in stderr and vortelan.log but not in the event log.
bool namesTheGraphicsDriver(std::string_view logLine);
// A log or message text with the data root written as the current directory it is: the
// root's path and '/' dropped ("/data/qx.cfg" as "qx.cfg"), the root itself as ".".
std::string relativeToRoot(std::string_view text, std::string_view root);

// The one log of the run. It is made before the board and the other singletons that still
// report at program exit, so it outlives them.
EventLog& eventLog();

}  // namespace harness
