// Message boxes: SDL's modal box when a real window runs; every box is also logged and
// reported to the observer, and the headless backends never block on one.
#include <mutex>

#include <SDL.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/message_box.h"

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
  if (windowShowing()) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
      log("message box: cannot be shown (%s)", SDL_GetError());
  }
}

void setMessageBoxObserver(std::function<void(const std::string& caption, const std::string& text)> observer) {
  MessageBoxState& s = messageBoxState();
  std::lock_guard lock(s.mutex);
  s.observer = std::move(observer);
}

}  // namespace engine
