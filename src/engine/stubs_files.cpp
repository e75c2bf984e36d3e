// Placeholder bodies of the files, threads, log, camera families, so that everything links until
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

// files, threads, log, message box, libraries, LFD, camera
void log(const char* format, ...) {
  // Writes to stderr only, the text first and then the newline, so callers pass no newline of
  // their own.
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
// The text goes in as an argument, so a percent sign in it is printed and not read as a format.
void logText(const std::string& text) { log("%s", text.c_str()); }
void setLogObserver(std::function<void(const std::string&)>) {}
// Returns at once without a window; the observer set below is dropped and hears nothing.
void messageBox(const std::string& caption, const std::string& text) { log("%s: %s", caption.c_str(), text.c_str()); }
void setMessageBoxObserver(std::function<void(const std::string&, const std::string&)>) {}
namespace library {
// Null is the documented answer for a library that cannot be loaded, so callers go on without the
// plug-in.
void* open(const std::string&) { return nullptr; }
void* symbol(void*, const char*) { return nullptr; }
void close(void*) {}
}  // namespace library
namespace file {
// Swapping hands the old buffer to other, whose destructor frees it. Pointer and size move
// together, and assigning a blob to itself changes nothing.
Blob& Blob::operator=(Blob&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  return *this;
}
// The data must come from new[]; an empty blob's null is fine to delete.
Blob::~Blob() { delete[] data_; }
Blob load(std::string_view) { return {}; }
bool exists(std::string_view) { return false; }
Handle open(std::string_view) { return kNone; }
// -1 and not 0, so that a failed read differs from the end of a file.
long long read(Handle, void*, std::size_t) { return -1; }
bool seek(Handle, long long) { return false; }
long long tell(Handle) { return -1; }
long long size(Handle) { return -1; }
void close(Handle) {}
// A fixed 32 MiB, 33,554,432 bytes, whatever has been loaded.
std::size_t workAreaFree() { return 32u * 1024u * 1024u; }
}  // namespace file
namespace worker {
// The job is dropped without being run. finished is still true, so a loop polling for it ends, and
// result then reports failure.
bool start(std::function<bool()>) { return false; }
bool finished() { return true; }
bool result() { return false; }
void wait() {}
}  // namespace worker
void Event::signal() {}
// Returns at once whatever the timeout, and a signal beforehand makes no difference.
bool Event::wait(int) { return false; }
void sleepMs(int) {}
namespace detail {
// Success, although every load and open above fails.
bool startFiles(const AppSettings&) { return true; }
void stopFiles() {}
void setDeterministicWorkers(bool) {}
void stopWorkers() {}
const LfdGlyph* LfdTable::find(std::uint32_t) const { return nullptr; }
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
Handle current() { return kNone; }
// The identity leaves points unchanged, so matrix products built from it stay valid.
glm::mat4 view(Handle) { return glm::mat4(1.0f); }
glm::mat4 projection(Handle) { return glm::mat4(1.0f); }
void release(Handle) {}
}  // namespace camera

}  // namespace engine
