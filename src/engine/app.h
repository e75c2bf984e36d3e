#pragma once
// The application: start settings, devices, message pump, pacing, present,
// the screen-mode toggle, the log and message boxes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/types.h"

namespace engine {

enum class VideoBackend {
  Window,     // a real SDL window with OpenGL 3.3
  Offscreen,  // OpenGL rendering without a visible window (harness --render gl)
  Null,       // no GPU work at all; draw calls are counted and can be recorded
};

enum class AudioBackend {
  Device,  // SDL audio; falls back to silence (and says so in the log) without a device
  Manual,  // no device: the mixer is pulled by hand (engine::audio::pull)
};

struct AppSettings {
  std::size_t workAreaBytes = 32u * 1024u * 1024u;
  std::string title = "VORTELAN";
  int width = 640, height = 480;
  bool windowed = false;
  int virtualWidth = 320, virtualHeight = 240;
  std::string dataRoot = "./";  // made the current directory at start
  std::string packName = "qx.p";
  VideoBackend video = VideoBackend::Window;
  AudioBackend audio = AudioBackend::Device;
  // Worker jobs run to completion when started (the harness's determinism).
  bool deterministicWorkers = false;
};

// Window messages as the game's hook sees them: key-down messages carry the
// virtual-key code, auto-repeats included.
inline constexpr unsigned kMsgKeyDown = 0x0100;
inline constexpr unsigned kVkEscape = 0x1B;
inline constexpr unsigned kVkF1 = 0x70;
using MessageHook = std::function<bool(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

namespace app {

// Starts the devices: window (or none), GL, audio, input, files. False on failure
// (the engine has logged why and shown its own message box).
bool start(const AppSettings& settings);
const AppSettings& settings();
void setMessageHook(MessageHook hook);

// Dispatches pending messages; false once the application stops. While the window
// has no focus it sleeps 50 ms and pumps again, so no frame runs in the background.
bool pump();
// Waits until 1/60 s (1/fps) has passed since the previous frame; never in the null backend.
void pace(int fps);
// Shows the frame drawn since the previous present.
void present();
// Asks the application to end; pump() returns false at its next call.
void requestQuit();
bool quitRequested();
void toggleWindowed();
bool windowed();
// Releases every device and resource the engine still holds.
void shutdown();

// The directory of the running executable, with a trailing slash.
std::string executableDirectory();

// Frames submitted since start; draw submissions made during the last completed frame.
int drawCallsLastFrame();

}  // namespace app

// A log line goes to stderr and to the log file (vortelan.log in the data root, or the
// user's state directory when the root is read-only).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logText(const std::string& text);
// Observers of the log and of message boxes (the harness's event log).
void setLogObserver(std::function<void(const std::string&)> observer);

// A modal message box (SDL's); in the headless backends it is only reported to the observer.
void messageBox(const std::string& caption, const std::string& text);
void setMessageBoxObserver(std::function<void(const std::string& caption, const std::string& text)> observer);

// Optional plug-in libraries loaded at run time (the cabinet's I/O board).
namespace library {
void* open(const std::string& path);  // null when it cannot be loaded
void* symbol(void* library, const char* name);
void close(void* library);
}  // namespace library

}  // namespace engine
