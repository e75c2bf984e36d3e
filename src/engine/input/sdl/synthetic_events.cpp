/*
 * Builds SDL key and focus events and pushes them onto SDL's event queue, where the next poll
 * finds them. Every function returns true only when SDL_PushEvent returns 1, so an event dropped
 * by a filter gives false, as an error does. Fields not set here stay zero, so the events name no
 * window.
 */
#include "engine/input/sdl/synthetic_events.h"

#include <SDL.h>

#include "engine/input/scancodes.h"

namespace engine::sdl::synthetic_events {
namespace {

bool keyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod, bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return SDL_PushEvent(&e) == 1;
}

}  // namespace

bool functionKeyDown(int n, bool repeat) {
  if (n < 1 || n > 12) return false;
  // F1 to F12 are consecutive in both enumerations, so n = 5 adds 4 and gives F5; F13 does not
  // follow F12.
  return keyDown(SDLK_F1 + (n - 1), SDL_Scancode(SDL_SCANCODE_F1 + (n - 1)), KMOD_NONE, repeat);
}

bool altEnterDown(bool repeat) { return keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, repeat); }

bool gameKey(int scanCode, bool down, bool repeat) {
  const int sdl = input::sdlScancodeFor(scanCode);
  // A code without an SDL key queues nothing.
  if (sdl == 0) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(sdl);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  return SDL_PushEvent(&e) == 1;
}

bool focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return SDL_PushEvent(&e) == 1;
}

}  // namespace engine::sdl::synthetic_events
