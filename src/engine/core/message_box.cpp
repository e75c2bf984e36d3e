// Message boxes: the game's own X box (SDL's where there is no X display) when a real
// window runs; every box is also logged and reported to the observer, and the headless
// backends never block on one. A signal that ends the box ends the program with status 1.
#include <cstdlib>
#include <mutex>
#include <string_view>

#include <SDL.h>

#include "engine/app.h"
#include "engine/core/signal_watch.h"
#include "engine/core/x11_message_box.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/video/renderer.h"

namespace engine {
namespace {

struct MessageBoxState {
  std::mutex mutex;
  std::function<void(const std::string&, const std::string&)> observer;
};

MessageBoxState& messageBoxState() {
  static MessageBoxState s;
  return s;
}

// Only a window the player can see may show a box; SDL video is up only once the
// window backend has started it.
bool windowShowing() {
  return app::settings().video == VideoBackend::Window && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void messageBox(const std::string& caption, const std::string& text) {
  log("%s: %s", caption.c_str(), text.c_str());
  std::function<void(const std::string&, const std::string&)> observer;
  {
    MessageBoxState& s = messageBoxState();
    std::lock_guard lock(s.mutex);
    observer = s.observer;
  }
  if (observer) observer(caption, text);
  if (!windowShowing()) return;
  // From here a signal ends the box. One that came a moment before, while SDL's handler was
  // in place, is waiting as SDL's quit event: the program was asked to end, and does.
  const detail::SignalWatch signals;
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) {
    log("message box: the program was asked to end");
    std::_Exit(1);
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  detail::BoxResult shown;
  detail::hideWindowForBox();
  if (driver && std::string_view(driver) == "x11") shown = detail::showX11MessageBox(caption, text, signals);
  if (shown.outcome == detail::BoxOutcome::Interrupted) {
    // The player or the system ends the program while the box stands: nothing of it stays
    // (the box lives in this process), and the status says the run did not end well.
    log("message box: ended by signal %d", shown.signal);
    std::_Exit(1);
  }
  if (shown.outcome == detail::BoxOutcome::Unavailable) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
      log("message box: cannot be shown (%s)", SDL_GetError());
    // SDL's box cannot be woken: a signal caught meanwhile ends the program once it is gone.
    if (const int signal = signals.take(); signal != 0) {
      log("message box: ended by signal %d", signal);
      std::_Exit(1);
    }
  }
  detail::showWindowAfterBox();
}

void setMessageBoxObserver(std::function<void(const std::string& caption, const std::string& text)> observer) {
  MessageBoxState& s = messageBoxState();
  std::lock_guard lock(s.mutex);
  s.observer = std::move(observer);
}

}  // namespace engine
