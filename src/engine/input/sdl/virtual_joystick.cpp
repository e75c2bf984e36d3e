/*
 * Plugs in software joysticks through SDL's virtual devices and drives them by the ids that plug
 * returns. Each one holds an open handle and a reference on the joystick subsystem until unplug
 * gives both back. Axis and button values reach SDL's joystick state at the next
 * SDL_JoystickUpdate, which pumpEvents runs before it hands the queued events to the input
 * backend.
 */
#include "engine/input/sdl/virtual_joystick.h"

#include <SDL.h>

#include <map>

#include "engine/core/internal.h"
#include "engine/input.h"

namespace engine::sdl::virtual_joystick {
namespace {

// id -> our own handle on the device (SDL counts handles, so the input family's stays valid).
std::map<int, SDL_Joystick*> g_plugged;
// Only grows, so the id of an unplugged joystick is not reused.
int g_nextId = 0;

}  // namespace

int plug() {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, input::kJoystickButtons, 0);
  SDL_Joystick* joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
  if (joystick == nullptr) {
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return -1;
  }
  g_plugged[g_nextId] = joystick;
  return g_nextId++;
}

void setAxis(int id, int axis, int raw) {
  auto it = g_plugged.find(id);
  if (it != g_plugged.end()) SDL_JoystickSetVirtualAxis(it->second, axis, static_cast<Sint16>(raw));
}

void setButton(int id, int button, bool down) {
  auto it = g_plugged.find(id);
  if (it != g_plugged.end()) SDL_JoystickSetVirtualButton(it->second, button, down ? 1 : 0);
}

void unplug(int id) {
  auto it = g_plugged.find(id);
  if (it == g_plugged.end()) return;
  // Device indices shift as joysticks come and go, so the current one is looked up by the instance
  // id, which stays fixed.
  SDL_JoystickID instance = SDL_JoystickInstanceID(it->second);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  SDL_JoystickClose(it->second);
  g_plugged.erase(it);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void pumpEvents() {
  SDL_JoystickUpdate();
  SDL_Event event;
  while (SDL_PollEvent(&event)) detail::inputHandleEvent(event);
}

}  // namespace engine::sdl::virtual_joystick
