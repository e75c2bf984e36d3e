// The draw recorder: counts every submission, and keeps what was drawn while a test
// has recording on.
#include "engine/recorder.h"

#include "engine/video/record_hooks.h"

namespace engine::record {
namespace {

// Counts draw submissions in one shared object and, while recording is on, keeps a list of calls
// for the drawing code to fill in. endFrame moves the running count to the last frame's and starts
// again at zero, but leaves the call list to grow until it is cleared.
struct Recorder {
  bool recording = false;
  std::vector<Call> calls;
  int drawCalls = 0;
  int lastFrame = 0;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

}  // namespace

void setRecording(bool on) {
  recorder().recording = on;
  recorder().calls.clear();
}
bool recording() { return recorder().recording; }
const std::vector<Call>& calls() { return recorder().calls; }
void clear() { recorder().calls.clear(); }
int drawCalls() { return recorder().drawCalls; }
void endFrame() {
  recorder().lastFrame = recorder().drawCalls;
  recorder().drawCalls = 0;
}
int drawCallsLastFrame() { return recorder().lastFrame; }

namespace detail {

void countDraw(int submissions) { recorder().drawCalls += submissions; }

Call* add(Kind kind) {
  Recorder& r = recorder();
  if (!r.recording) return nullptr;
  r.calls.push_back(Call{kind});
  // Points into the vector, so it must be filled in before another add, which may move the
  // storage.
  return &r.calls.back();
}

// The recording switch itself keeps its value.
void reset() {
  Recorder& r = recorder();
  r.calls.clear();
  r.drawCalls = 0;
  r.lastFrame = 0;
}

}  // namespace detail
}  // namespace engine::record
