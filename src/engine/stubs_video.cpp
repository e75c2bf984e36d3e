// Placeholder bodies of the video families, so that everything links until
// their real implementation lands; delete this file then.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/app.h"
#include "engine/camera.h"
#include "engine/file.h"
#include "engine/font.h"
#include "engine/input.h"
#include "engine/internal.h"
#include "engine/lfd.h"
#include "engine/model.h"
#include "engine/null/recorder.h"
#include "engine/scene.h"
#include "engine/sheet.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "engine/stream.h"
#include "engine/texture.h"
#include "engine/thread.h"

namespace engine {

// video (app, scene, texture, sprite, sprite3d, model, sheet, font, recorder)
namespace app {
namespace {
// settings() hands out a reference to this one object, so a reference taken before start() shows
// the new values once start() has run.
AppSettings g_settings;
// Set by requestQuit() and cleared nowhere, so a later start() does not bring pump() back to true.
bool g_quit = false;
}  // namespace
// Stores the settings before bringing anything up, then starts files ahead of audio and input.
// There is no failure path: the result is true once the calls have returned.
bool start(const AppSettings& s) {
  g_settings = s;
  detail::startFiles(s);
  detail::startAudio(s.audio);
  detail::startInput(false);
  detail::setDeterministicWorkers(s.deterministicWorkers);
  return true;
}
const AppSettings& settings() { return g_settings; }
void setMessageHook(MessageHook) {}
// Serves as the main loop's condition: it returns at once, true until requestQuit() has been
// called, and handles no window messages.
bool pump() { return !g_quit; }
// Returns at once, so a loop that relies on it for its frame rate runs unthrottled.
void pace(int) {}
void present() {}
void requestQuit() { g_quit = true; }
bool quitRequested() { return g_quit; }
void toggleWindowed() {}
bool windowed() { return false; }
// Workers stop first, while the files and audio a job may be using are still up. Files were
// started first and go last.
void shutdown() {
  detail::stopWorkers();
  detail::stopAudio();
  detail::stopInput();
  detail::stopFiles();
}
// Relative, so paths built on it resolve against the working directory, wherever the program
// itself lies. The trailing slash lets a file name be appended directly.
std::string executableDirectory() { return "./"; }
int drawCallsLastFrame() { return 0; }
}  // namespace app
namespace scene {
void clear(unsigned, Argb, float, int) {}
// True lets the caller go on into its drawing code, whose calls here do nothing.
bool begin() { return true; }
void end() {}
void setState(State, bool) {}
// Does not reflect setState(): code that saves a state and restores it later will restore false.
bool state(State) { return false; }
void setBlend(int) {}
int blend() { return 0; }
void setFilter2D(Filter) {}
void setFilter3D(Filter) {}
void setPerspective2D(bool, float, float, float) {}
Handle createDepthBuffer(int, int) { return kNone; }
void setDepthBuffer(Handle) {}
void releaseDepthBuffer(Handle) {}
void fillRect(float, float, float, float, Argb) {}
// Leaves the vector and both sizes untouched, so a caller must look at the result before using
// them.
bool readPixels(std::vector<std::uint8_t>&, int&, int&) { return false; }
}  // namespace scene
namespace texture {
// The same answer as for a file that cannot be read. Code that carries on with kNone is fine,
// since operations given kNone do nothing.
Handle createFromFile(const std::string&, Argb) { return kNone; }
Handle createFromPixels(int, int, const std::uint8_t*) { return kNone; }
// A caller that divides by the width or height, for instance to normalise texture coordinates, has
// to allow for zero.
int width(Handle) { return 0; }
int height(Handle) { return 0; }
void addRef(Handle) {}
void release(Handle) {}
}  // namespace texture
namespace sprite {
Handle create(int) { return kNone; }
void setTexture(Handle, Handle) {}
void reset(Handle) {}
void queue(Handle, const Rect&, float, const Rect&, Argb, int) {}
// Stays 0 however many quads were queued, so a loop that waits for the count to grow would not
// end.
int queued(Handle) { return 0; }
void upload(Handle) {}
void render(Handle) {}
void release(Handle) {}
void drawQuad(Handle, const Rect&, float, const Rect&, Argb, int) {}
}  // namespace sprite
namespace sprite3d {
Handle create(int) { return kNone; }
void setTexture(Handle, Handle) {}
void begin(Handle) {}
void queue(Handle, const glm::mat4&, float, float, const Rect&, Argb) {}
void queueFacing(Handle, const glm::vec3&, float, float, const Rect&, Argb, int) {}
// The identity: geometry multiplied by it keeps its own axes.
glm::mat4 facingOrientation() { return glm::mat4(1.0f); }
void end(Handle) {}
void render(Handle) {}
int queued(Handle) { return 0; }
void release(Handle) {}
}  // namespace sprite3d
namespace model {
Handle createFromFile(const std::string&) { return kNone; }
void setPosition(Handle, const glm::vec3&) {}
void setScale(Handle, const glm::vec3&) {}
void updateTransform(Handle) {}
void render(Handle) {}
int meshCount(Handle) { return 0; }
void release(Handle) {}
}  // namespace model
namespace sheet {
Handle createFromFile(const std::string&) { return kNone; }
int width(Handle) { return 0; }
int height(Handle) { return 0; }
void draw(Handle, float, float, float, float, float, int, Argb) {}
void release(Handle) {}
}  // namespace sheet
namespace font {
Handle createFromFile(const char*, const char*, int) { return kNone; }
void begin(Handle) {}
void queue(Handle, float, float, Argb, int, std::string_view) {}
void end(Handle) {}
void render(Handle) {}
void release(Handle) {}
// With width 0, text centred by x - width / 2 starts at the centre itself: 160 - 0 / 2 = 160.
int textWidth(Handle, int, std::string_view) { return 0; }
}  // namespace font
namespace record {
namespace {
// Nothing is added to it; it exists so that calls() can return a reference that outlives the call.
std::vector<Call> g_calls;
}
void setRecording(bool) {}
// Stays false after setRecording(true), so code guarded by it skips its recording work.
bool recording() { return false; }
const std::vector<Call>& calls() { return g_calls; }
void clear() {}
int drawCalls() { return 0; }
}  // namespace record
namespace detail {
bool startVideo(const AppSettings&) { return true; }
void stopVideo() {}
void releaseAllResources() {}
}  // namespace detail

}  // namespace engine
