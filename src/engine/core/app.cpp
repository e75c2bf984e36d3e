// The application: start-up order, message pump, our own 60 Hz clock, present,
// the screen-mode toggle and shutdown.
#include "engine/app.h"
#include "engine/log.h"
#include "engine/message_box.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/core/internal.h"
#include "engine/core/frame_pacer.h"
#include "engine/video/record_hooks.h"
#include "engine/video/renderer.h"
#include "engine/thread.h"
#include "engine/video/window_state.h"

namespace engine {
namespace detail {
namespace {

// State shared by the app functions. `quit` is the latch that ends the loop: requestQuit() or
// pump() sets it, and only start() clears it.
struct AppState {
  AppSettings settings;
  bool started = false;
  bool quit = false;
  bool windowed = false;
  MessageHook hook;
  FramePacer pacer;
};

// Built on first use, so a message hook can be set before start(), which leaves the hook alone.
AppState& appState() {
  static AppState s;
  return s;
}

}  // namespace

// Without a hook the result is true; otherwise the hook's own answer goes back to the sender.
bool deliverMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  AppState& s = appState();
  if (!s.hook) return true;
  return s.hook(message, wParam, lParam);
}

}  // namespace detail

namespace app {
using detail::appState;

bool start(const AppSettings& settings) {
  detail::AppState& s = appState();
  s.settings = settings;
  s.quit = false;
  s.windowed = settings.windowed;
  // Forgets any earlier deadline, so the first pace() starts its schedule from the current time.
  s.pacer.restart();
  if (!detail::startFiles(settings)) {
    log("engine: the data files cannot be opened");
    return false;
  }
  if (!detail::startVideo(settings)) {
    // Without a display the window would run where nobody can see or quit it.
    messageBox(settings.title, detail::windowFailure() == detail::WindowFailure::NoDisplay
                                   ? "No display was found: the game needs a screen to show its window."
                                   : "The video device cannot be started (OpenGL 3.3 is needed).");
    // Only the files are running at this point, so they are all that has to be undone.
    detail::stopFiles();
    return false;
  }
  detail::startAudio(settings.audio);
  detail::startInput(settings.video == VideoBackend::Window);
  detail::setDeterministicWorkers(settings.deterministicWorkers);
  // pump() and shutdown() leave the stop flag set; without this reset, jobs of a second run would
  // be told to give up at once.
  detail::setWorkerStop(false);
  s.started = true;
  return true;
}

const AppSettings& settings() { return appState().settings; }

void setMessageHook(MessageHook hook) { appState().hook = std::move(hook); }

// Returns false once quitting has begun, and on each later call until start() runs again. Window
// events are no longer read then.
bool pump() {
  detail::AppState& s = appState();
  bool running = !s.quit;
  if (running && detail::windowOpen()) running = detail::pumpWindowEvents();
  if (!running) {
    s.quit = true;
    // Jobs still running on the worker finish before the application stops; one that waits
    // on a plug-in is told to give up.
    detail::setWorkerStop(true);
    // The flag has to be set before this wait, or it could block on a job that was never told to
    // give up.
    worker::wait();
  }
  return running;
}

void pace(int fps) {
  detail::AppState& s = appState();
  // Backends other than the window run unpaced. The fps test also protects the division below.
  if (fps <= 0 || s.settings.video != VideoBackend::Window) return;
  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // At 60 fps the period is about 16.7 ms. If a frame was due at 100 ms and it is now 105, this
  // returns 100, so there is no wait and the next is due at 116.7. Beyond four periods late, about
  // 67 ms, the schedule restarts from now.
  const auto until = s.pacer.next(clock::now(), period);
  detail::FramePacer::waitUntil(until, [] { return clock::now(); },
                                [](clock::time_point t) { std::this_thread::sleep_until(t); });
}

void present() {
  record::endFrame();
  detail::renderer().present();
}

// Only sets the flag; the next pump() acts on it and waits for the worker.
void requestQuit() { appState().quit = true; }
bool quitRequested() { return appState().quit; }

void toggleWindowed() {
  detail::AppState& s = appState();
  if (detail::windowOpen() && s.settings.video == VideoBackend::Window) {
    // `windowed` still holds the old mode, so it doubles as the fullscreen request: true asks for
    // fullscreen. If the switch fails, the flag keeps matching the window.
    if (!detail::setWindowFullscreen(s.windowed)) return;
    detail::renderer().windowResized();
  }
  s.windowed = !s.windowed;
}

bool windowed() { return appState().windowed; }

// Workers stop first, so no job is still running while audio, video and files go away. Files,
// opened first, close last. The hook is dropped at the end, so messages sent during the teardown
// still reach it.
void shutdown() {
  detail::AppState& s = appState();
  detail::setWorkerStop(true);
  detail::stopWorkers();
  detail::stopAudio();
  detail::stopInput();
  detail::stopVideo();
  detail::stopFiles();
  s.started = false;
  s.hook = nullptr;
}

std::string executableDirectory() {
  // SDL allocates this string and the caller must free it, hence the copy before SDL_free. A null
  // result falls back to the current directory.
  char* base = SDL_GetBasePath();
  if (!base) return "./";
  std::string dir(base);
  SDL_free(base);
  if (dir.empty()) return "./";
  // The result always ends in a slash, so callers can append a file name directly.
  if (dir.back() != '/') dir += '/';
  return dir;
}

int drawCallsLastFrame() { return record::drawCallsLastFrame(); }

}  // namespace app
}  // namespace engine
