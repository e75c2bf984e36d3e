// The SDL window and its OpenGL 3.3 core context. The Window backend shows it (full
// screen on the desktop or 640x480 windowed) and refuses to start without a display; the
// Offscreen backend keeps it hidden, or uses SDL's offscreen driver when there is no
// display at all.
#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/video/gl/glx_drawable.h"
#include "engine/video/gl/window_icon.h"
#include "engine/video/renderer.h"

namespace engine::detail {
namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInitialised = false;
  bool visible = false;
  bool depthStencil = false;  // the window has a 24-bit depth and 8-bit stencil buffer
  bool x11 = false;
  // The X server's size, asked again after a change SDL saw and every kSizeRefresh
  // presents (a window manager may resize the window without SDL noticing): each
  // question is two round trips to the server, 0.15 ms of CPU and 0.8 ms of waiting.
  int realWidth = 0, realHeight = 0;
  int presentsSinceAsked = 0;
};

constexpr int kSizeRefresh = 30;

WindowFailure g_failure = WindowFailure::None;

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

bool haveDisplayVariable() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

// SDL's drivers that draw where nobody sees: it falls back on them without a display.
bool invisibleDriver(const char* name) {
  return name && (std::string_view(name) == "offscreen" || std::string_view(name) == "dummy");
}

void reportNoDisplay(const char* why) {
  g_failure = WindowFailure::NoDisplay;
  log("video: no display was found (%s): the game's window cannot be shown", why);
}

bool tryOpen(const AppSettings& settings, const char* driver) {
  WindowState& s = state();
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  if (initialised != 0) {
    log("video: SDL video (%s) cannot start: %s", driver ? driver : "default", SDL_GetError());
    if (shownWindow(settings) && !haveDisplayVariable()) reportNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
  s.videoInitialised = true;
  const char* chosen = SDL_GetCurrentVideoDriver();
  // A shown window on such a driver would run for ever where nobody can see or quit it.
  if (shownWindow(settings) && invisibleDriver(chosen)) {
    reportNoDisplay(chosen);
    closeAll();
    return false;
  }
  s.x11 = chosen && std::string_view(chosen) == "x11";
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const bool shown = settings.video == VideoBackend::Window;
  // A shown window of the picture's own size is drawn into directly, with its own depth
  // and stencil buffer in the format of the engine's depth buffers; otherwise the picture
  // is drawn into a 640x480 framebuffer object and the window only receives it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, shown ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, shown ? 8 : 0);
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
  int depth = 0, stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  s.depthStencil = shown && depth == 24 && stencil == 8;
  return true;
}

}  // namespace

bool openWindow(const AppSettings& settings) {
  closeAll();
  resetPumpState();
  g_failure = WindowFailure::None;
  if (settings.video == VideoBackend::Offscreen) {
    // Without a display only SDL's offscreen driver can give a context; with one, a
    // hidden window of the ordinary driver is the most dependable.
    if (haveDisplayVariable() && tryOpen(settings, nullptr)) return true;
    return tryOpen(settings, "offscreen");
  }
  return tryOpen(settings, nullptr);
}

WindowFailure windowFailure() { return g_failure; }
void closeWindow() { closeAll(); }
bool windowOpen() { return state().window != nullptr; }
bool windowVisible() { return state().visible; }
bool windowHasDepthStencil() { return state().depthStencil; }

void swapWindow() {
  if (state().window) SDL_GL_SwapWindow(state().window);
}

void windowDrawableSize(int& width, int& height) {
  width = kBackBufferWidth;
  height = kBackBufferHeight;
  WindowState& s = state();
  if (!s.window) return;
  // On X the server's own size: SDL's may be the one it asked for and never got.
  if (s.x11) {
    if (s.realWidth > 0 && ++s.presentsSinceAsked < kSizeRefresh) {
      width = s.realWidth;
      height = s.realHeight;
      return;
    }
    s.presentsSinceAsked = 0;
    if (glxDrawableSize(width, height)) {
      s.realWidth = width;
      s.realHeight = height;
      return;
    }
  }
  SDL_GL_GetDrawableSize(s.window, &width, &height);
}

void forgetWindowSize() { state().realWidth = state().realHeight = 0; }

bool setWindowFullscreen(bool fullscreen) {
  SDL_Window* w = state().window;
  if (!w) return false;
  forgetWindowSize();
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

void hideWindowForBox() {
  WindowState& s = state();
  if (s.window && s.visible) SDL_HideWindow(s.window);
}

void showWindowAfterBox() {
  WindowState& s = state();
  if (s.window && s.visible) SDL_ShowWindow(s.window);
}

}  // namespace engine::detail
