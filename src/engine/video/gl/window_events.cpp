// The window's message pump: key-downs go to the game's hook as virtual-key codes,
// Alt+Enter toggles the screen mode, focus pauses the loop, the rest goes to input.
#include <SDL.h>

#include "engine/app.h"
#include "engine/core/internal.h"
#include "engine/video/renderer.h"
#include "engine/video/window_state.h"

namespace engine::detail {
namespace {

constexpr int kInactiveSleepMs = 50;

bool g_active = true;

// Virtual-key codes of the keys the game or its hook may care about; 0 for the others.
unsigned virtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 0x41u + unsigned(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return 0x30u + unsigned(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70u + unsigned(key - SDLK_F1);
  switch (key) {
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    case SDLK_SPACE: return 0x20;
    case SDLK_TAB: return 0x09;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
    case SDLK_PAUSE: return 0x13;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_HOME: return 0x24;
    case SDLK_END: return 0x23;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    default: return 0;
  }
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      app::requestQuit();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          g_active = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          g_active = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          forgetWindowSize();
          renderer().windowResized();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) app::toggleWindowed();
        break;
      }
      if (const unsigned vk = virtualKey(key)) deliverMessage(kMsgKeyDown, vk, 0);
      break;
    }
    default:
      break;
  }
  inputHandleEvent(e);
}

}  // namespace

void resetPumpState() { g_active = true; }

bool pumpWindowEvents() {
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (app::quitRequested()) return false;
    // Only a shown window can lose the focus; a hidden one always runs.
    if (g_active || !windowVisible()) return true;
    SDL_Delay(kInactiveSleepMs);
  }
}

}  // namespace engine::detail
