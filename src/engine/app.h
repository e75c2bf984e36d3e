#pragma once
// The application's lifecycle: start settings, devices, message pump, pacing, present
// and the screen-mode toggle. The log, message boxes and plug-ins have their own headers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  // Pictures decoded on a thread of their own while the window opens, for the first
  // screens to take when they make their textures (the same pixels, only sooner).
  std::vector<std::string> prefetchPictures;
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

// The picture the window shows in the task bar and its title: width x height straight RGBA
// bytes, rows top first, copied. Taken by every window opened after the call; 0 x 0 is none.
void setWindowIcon(const std::uint8_t* rgba, int width, int height);

// Frames submitted since start; draw submissions made during the last completed frame.
int drawCallsLastFrame();

// Notes a step of the start-up with the wall-clock time when VORTELAN_START_TRACE names a
// file (bench/startup.sh reads it); the engine marks its own steps and the first presents.
void markStart(const char* step);

}  // namespace app

}  // namespace engine
