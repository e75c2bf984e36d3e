// Placeholder bodies so that every family of the engine layer links while the real
// implementations are written; each owner deletes its section when its file lands.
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

// ---- section: video (app, scene, texture, sprite, sprite3d, model, sheet, font, recorder)
namespace app {
namespace {
// A copy, so the caller's settings may go away after start; settings() returns a reference to this
// one, which a later start overwrites.
AppSettings g_settings;
// Set by requestQuit and not cleared by start.
bool g_quit = false;
}  // namespace
// Keeps the settings, then starts files before audio and input. The answer is true whatever those
// calls return.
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
// Handles no events: the main loop ends only after requestQuit.
bool pump() { return !g_quit; }
// Returns at once, so a loop that relies on it for its speed runs unthrottled.
void pace(int) {}
void present() {}
void requestQuit() { g_quit = true; }
bool quitRequested() { return g_quit; }
void toggleWindowed() {}
bool windowed() { return false; }
// Workers stop first and files last, so a job still running would not lose the files it reads.
void shutdown() {
  detail::stopWorkers();
  detail::stopAudio();
  detail::stopInput();
  detail::stopFiles();
}
// The trailing slash lets callers append a file name directly; the path is relative to the working
// directory.
std::string executableDirectory() { return "./"; }
int drawCallsLastFrame() { return 0; }
}  // namespace app
namespace scene {
void clear(unsigned, Argb, float, int) {}
// True sends callers through their whole drawing code, although each call in it draws nothing.
bool begin() { return true; }
void end() {}
void setState(State, bool) {}
// States are not kept: this is false even straight after setState turned one on.
bool state(State) { return false; }
void setBlend(int) {}
// 0 is kBlendOpaque, whatever preset was set.
int blend() { return 0; }
void setFilter2D(Filter) {}
void setFilter3D(Filter) {}
void setPerspective2D(bool, float, float, float) {}
Handle createDepthBuffer(int, int) { return kNone; }
void setDepthBuffer(Handle) {}
void releaseDepthBuffer(Handle) {}
void fillRect(float, float, float, float, Argb) {}
// Leaves rgba, width and height as the caller had them, so they mean nothing after false.
bool readPixels(std::vector<std::uint8_t>&, int&, int&) { return false; }
}  // namespace scene
namespace texture {
Handle createFromFile(const std::string&, Argb) { return kNone; }
Handle createFromPixels(int, int, const std::uint8_t*) { return kNone; }
// Both sizes are 0, so a caller must not divide by them unchecked.
int width(Handle) { return 0; }
int height(Handle) { return 0; }
// With no textures there are no references to count; addRef and release need not balance here.
void addRef(Handle) {}
void release(Handle) {}
}  // namespace texture
namespace sprite {
// Each create in these drawing families gives kNone, and the other calls accept that handle and
// ignore it.
Handle create(int) { return kNone; }
void setTexture(Handle, Handle) {}
void reset(Handle) {}
void queue(Handle, const Rect&, float, const Rect&, Argb, int) {}
// Stays 0 after any number of queue calls.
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
// No rotation at all, whichever way the camera looks.
glm::mat4 facingOrientation() { return glm::mat4(1.0f); }
void end(Handle) {}
void render(Handle) {}
int queued(Handle) { return 0; }
void release(Handle) {}
}  // namespace sprite3d
namespace model {
// The same answer as for a missing or damaged file, so callers need no special case.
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
// Text centred by its width starts at the centre itself: 160 - 0 / 2 = 160.
int textWidth(Handle, int, std::string_view) { return 0; }
}  // namespace font
namespace record {
namespace {
// Stays empty, since nothing adds to it; it exists so that calls() has something lasting to refer
// to.
std::vector<Call> g_calls;
}
void setRecording(bool) {}
bool recording() { return false; }
const std::vector<Call>& calls() { return g_calls; }
void clear() {}
int drawCalls() { return 0; }
}  // namespace record
namespace detail {
// app::start above does not call this.
bool startVideo(const AppSettings&) { return true; }
void stopVideo() {}
void releaseAllResources() {}
}  // namespace detail

// ---- section: audio and input (sound, audio, stream, input)
namespace sound {
// No file is read, so a missing WAV and a good one give the same result.
Handle createFromFile(const std::string&) { return kNone; }
Handle createFromMemory(const std::uint8_t*, std::size_t) { return kNone; }
void setVolume(Handle, int) {}
void play(Handle) {}
void stop(Handle) {}
// A caller waiting for a sound to end goes on at once.
bool playing(Handle) { return false; }
void release(Handle) {}
}  // namespace sound
namespace audio {
bool deviceOpen() { return false; }
void pull(std::int16_t* out, int frames) {
  // Two samples per frame, so 256 frames clear 512 values. Zero is silence in signed 16-bit sound,
  // and the buffer must be filled because the caller would otherwise play what was in it.
  for (int i = 0; i < frames * 2; ++i) out[i] = 0;
}
}  // namespace audio
namespace stream {
Handle create(const Format&, int) { return kNone; }
// The pointers and sizes are not written, so a caller must not use them after false.
bool lock(Handle, int, int, void**, int*, void**, int*) { return false; }
void unlock(Handle) {}
void play(Handle) {}
void stop(Handle) {}
bool playing(Handle) { return false; }
void setVolume(Handle, int) {}
int volume(Handle) { return 0; }
// The event is not kept or signalled: a thread waiting for a position gets no wake-up from here.
void setNotifications(Handle, const std::vector<int>&, Event*) {}
int position(Handle) { return 0; }
void release(Handle) {}
}  // namespace stream
namespace input {
void refresh() {}
bool keyDown(int) { return false; }
// A value-initialised state, the same for every index.
Joystick joystick(int) { return {}; }
Mouse mouse() { return {}; }
namespace scripted {
// Scripted input is dropped, so keyDown stays false after setKey(key, true).
void setKey(int, bool) {}
void setJoystick(int, const Joystick&) {}
void setMouse(const Mouse&) {}
void clear() {}
}  // namespace scripted
}  // namespace input
namespace detail {
// Success while deviceOpen is false: running silent does not count as a failed start.
bool startAudio(AudioBackend) { return true; }
void stopAudio() {}
void startInput(bool) {}
void stopInput() {}
void inputHandleEvent(const SDL_Event&) {}
}  // namespace detail

// ---- section: files, threads, log, message box, libraries, LFD, camera
void log(const char* format, ...) {
  // The list must be ended before the function returns, and it can be walked only once.
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
// Passing the text as the format itself would let a percent sign in it read arguments that do not
// exist.
void logText(const std::string& text) { log("%s", text.c_str()); }
void setLogObserver(std::function<void(const std::string&)>) {}
// The box becomes one log line, caption first, and the player has nothing to dismiss.
void messageBox(const std::string& caption, const std::string& text) { log("%s: %s", caption.c_str(), text.c_str()); }
void setMessageBoxObserver(std::function<void(const std::string&, const std::string&)>) {}
namespace library {
void* open(const std::string&) { return nullptr; }
// Null for every name, so a caller must test the result before calling through it.
void* symbol(void*, const char*) { return nullptr; }
void close(void*) {}
}  // namespace library
namespace file {
// Nothing is freed here: the former buffer leaves with other and goes when that is destroyed.
Blob& Blob::operator=(Blob&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  return *this;
}
Blob::~Blob() { delete[] data_; }
// An empty blob stands for failure; exists agrees by denying every path.
Blob load(std::string_view) { return {}; }
bool exists(std::string_view) { return false; }
Handle open(std::string_view) { return kNone; }
// The negative result keeps failure apart from 0 bytes read, so a read loop must stop on both.
long long read(Handle, void*, std::size_t) { return -1; }
bool seek(Handle, long long) { return false; }
long long tell(Handle) { return -1; }
long long size(Handle) { return -1; }
void close(Handle) {}
std::size_t workAreaFree() { return 32u * 1024u * 1024u; }
}  // namespace file
namespace worker {
// False tells the caller that the job was not taken; it is not run on the calling thread either.
bool start(std::function<bool()>) { return false; }
// True with no job, so waiting for completion cannot hang.
bool finished() { return true; }
bool result() { return false; }
void wait() {}
}  // namespace worker
void Event::signal() {}
// Does not block: a loop built around it spins, as sleepMs does not pause either.
bool Event::wait(int) { return false; }
void sleepMs(int) {}
namespace detail {
bool startFiles(const AppSettings&) { return true; }
void stopFiles() {}
void setDeterministicWorkers(bool) {}
void stopWorkers() {}
// Null for every code, so callers must handle a glyph that is not in the table.
const LfdGlyph* LfdTable::find(std::uint32_t) const { return nullptr; }
// The table is left untouched.
bool parseLfd(const std::uint8_t*, std::size_t, LfdTable&) { return false; }
}  // namespace detail
namespace camera {
Handle create() { return kNone; }
void setProjection(Handle, float, float, float, float) {}
void setView(Handle, const glm::vec3&, const glm::vec3&) {}
void turn(Handle, int) {}
void setRoll(Handle, int) {}
int roll(Handle) { return 0; }
int pitch(Handle) { return 0; }
int heading(Handle) { return 0; }
glm::vec3 eye(Handle) { return {}; }
void update(Handle) {}
void apply(Handle) {}
// No camera is current, even after apply.
Handle current() { return kNone; }
// With both matrices the identity, a point such as (1, 2, 3) comes out of the pair unchanged.
glm::mat4 view(Handle) { return glm::mat4(1.0f); }
glm::mat4 projection(Handle) { return glm::mat4(1.0f); }
void release(Handle) {}
}  // namespace camera

}  // namespace engine
