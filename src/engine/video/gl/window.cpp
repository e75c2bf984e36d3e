// The SDL window and its OpenGL 3.3 core context. The Window backend shows it (full
// screen on the desktop or 640x480 windowed); the Offscreen backend keeps it hidden, or
// uses SDL's offscreen driver when there is no display at all.
#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/video/gl/window_icon.h"
#include "engine/video/renderer.h"

namespace engine::detail {
namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInitialised = false;
  bool visible = false;
};

WindowState& state() {
  static WindowState s;
  return s;
}

void closeAll() {
  WindowState& s = state();
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s = WindowState{};
}

bool shownWindow(const AppSettings& settings) { return settings.video == VideoBackend::Window; }

bool tryOpen(const AppSettings& settings, const char* driver) {
  WindowState& s = state();
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  if (initialised != 0) {
    log("video: SDL video (%s) cannot start: %s", driver ? driver : "default", SDL_GetError());
    return false;
  }
  s.videoInitialised = true;
  const char* chosen = SDL_GetCurrentVideoDriver();
  if (shownWindow(settings) && chosen && std::string_view(chosen) == "offscreen")
    log("video: no display: the window is drawn off screen");
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The picture is drawn into a 640x480 framebuffer object with its own depth buffer;
  // the window only receives the finished frame.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  const bool shown = settings.video == VideoBackend::Window;
  Uint32 flags = SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
  if (shown && !settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kBackBufferWidth, kBackBufferHeight, flags);
  if (!s.window) {
    log("video: no window (%s): %s", driver ? driver : "default", SDL_GetError());
    closeAll();
    return false;
  }
  applyWindowIcon(s.window);
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    log("video: no OpenGL 3.3 core context (%s): %s", driver ? driver : "default", SDL_GetError());
    closeAll();
    return false;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  // The Window backend waits for the retrace like the presentation interval one; our own
  // clock still paces the loop to 60 Hz whatever the display rate.
  if (SDL_GL_SetSwapInterval(shown ? 1 : 0) != 0 && shown) log("video: no vertical sync: %s", SDL_GetError());
  s.visible = shown;
  return true;
}

}  // namespace

bool openWindow(const AppSettings& settings) {
  closeAll();
  resetPumpState();
  if (settings.video == VideoBackend::Offscreen) {
    // Without a display only SDL's offscreen driver can give a context; with one, a
    // hidden window of the ordinary driver is the most dependable.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool haveDisplay = (display && *display) || (wayland && *wayland);
    if (haveDisplay && tryOpen(settings, nullptr)) return true;
    return tryOpen(settings, "offscreen");
  }
  return tryOpen(settings, nullptr);
}

void closeWindow() { closeAll(); }
bool windowOpen() { return state().window != nullptr; }
bool windowVisible() { return state().visible; }

void swapWindow() {
  if (state().window) SDL_GL_SwapWindow(state().window);
}

void windowDrawableSize(int& width, int& height) {
  width = kBackBufferWidth;
  height = kBackBufferHeight;
  if (state().window) SDL_GL_GetDrawableSize(state().window, &width, &height);
}

bool setWindowFullscreen(bool fullscreen) {
  SDL_Window* w = state().window;
  if (!w) return false;
  if (SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log("video: cannot switch the screen mode: %s", SDL_GetError());
    return false;
  }
  if (!fullscreen) {
    SDL_SetWindowSize(w, kBackBufferWidth, kBackBufferHeight);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return true;
}

}  // namespace engine::detail
