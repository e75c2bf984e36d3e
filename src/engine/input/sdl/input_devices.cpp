#include "engine/input/sdl/input_devices.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log.h"

namespace engine::sdl {
namespace {

std::array<SDL_Joystick*, kJoystickSlots> g_joysticks{};
bool g_joystickSubsystem = false;

// Mouse edges seen by events since the previous readMouse(), so that a click shorter
// than a frame is still reported once.
int g_wheel = 0;
std::array<bool, 3> g_pushedSince{}, g_releasedSince{}, g_heldBefore{};

int slotOfInstance(SDL_JoystickID id) {
  for (int i = 0; i < kJoystickSlots; ++i) {
    if (g_joysticks[i] != nullptr && SDL_JoystickInstanceID(g_joysticks[i]) == id) return i;
  }
  return -1;
}

void attach(int deviceIndex) {
  if (slotOfInstance(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
  auto free = std::find(g_joysticks.begin(), g_joysticks.end(), nullptr);
  if (free == g_joysticks.end()) return;
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (joystick == nullptr) {
    log("input: cannot open joystick %d: %s", deviceIndex, SDL_GetError());
    return;
  }
  *free = joystick;
  log("input: joystick %d attached: %s", static_cast<int>(free - g_joysticks.begin()), SDL_JoystickName(joystick));
}

void detach(SDL_JoystickID id) {
  int slot = slotOfInstance(id);
  if (slot < 0) return;
  SDL_JoystickClose(g_joysticks[slot]);
  g_joysticks[slot] = nullptr;
  log("input: joystick %d removed", slot);
}

// SDL's button numbers 1, 3, 2 are left, middle, right; ours are left, right, middle.
int mouseSlot(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void openInputDevices() {
  if (!g_joystickSubsystem) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
      log("input: no joystick support: %s", SDL_GetError());
    } else {
      g_joystickSubsystem = true;
      for (int i = 0; i < SDL_NumJoysticks(); ++i) attach(i);
    }
  }
  g_wheel = 0;
  g_pushedSince = {};
  g_releasedSince = {};
  g_heldBefore = {};
}

void closeInputDevices() {
  for (SDL_Joystick*& joystick : g_joysticks) {
    if (joystick != nullptr) SDL_JoystickClose(joystick);
    joystick = nullptr;
  }
  if (g_joystickSubsystem) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  g_joystickSubsystem = false;
}

void handleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      if (g_joystickSubsystem) attach(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      detach(event.jdevice.which);
      break;
    case SDL_MOUSEWHEEL:
      g_wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (int b = mouseSlot(event.button.button); b >= 0) g_pushedSince[b] = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (int b = mouseSlot(event.button.button); b >= 0) g_releasedSince[b] = true;
      break;
    default:
      break;
  }
}

void readKeyboard(std::array<bool, input::kScanCodes>& keys) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int code = 0; code < input::kScanCodes; ++code) {
    int sdl = input::sdlScancodeFor(code);
    keys[code] = sdl != 0 && sdl < count && state[sdl] != 0;
  }
}

int scaleAxis(int raw) {
  long long v = static_cast<long long>(raw) * input::kAxisMax / 32767;
  return static_cast<int>(std::clamp<long long>(v, -input::kAxisMax, input::kAxisMax));
}

input::Joystick readJoystick(int slot) {
  input::Joystick out;
  if (slot < 0 || slot >= kJoystickSlots || g_joysticks[slot] == nullptr) return out;
  SDL_Joystick* joystick = g_joysticks[slot];
  out.attached = true;
  if (SDL_JoystickNumAxes(joystick) > 0) out.x = scaleAxis(SDL_JoystickGetAxis(joystick, 0));
  if (SDL_JoystickNumAxes(joystick) > 1) out.y = scaleAxis(SDL_JoystickGetAxis(joystick, 1));
  int buttons = std::min(SDL_JoystickNumButtons(joystick), input::kJoystickButtons);
  for (int b = 0; b < buttons; ++b) out.buttons[b] = SDL_JoystickGetButton(joystick, b) != 0;
  return out;
}

input::Mouse readMouse() {
  input::Mouse out;
  Uint32 state = SDL_GetMouseState(&out.x, &out.y);
  const Uint32 masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
  for (int b = 0; b < 3; ++b) {
    out.held[b] = (state & masks[b]) != 0;
    out.pushed[b] = g_pushedSince[b] || (out.held[b] && !g_heldBefore[b]);
    out.released[b] = g_releasedSince[b] || (!out.held[b] && g_heldBefore[b]);
    g_heldBefore[b] = out.held[b];
  }
  out.wheel = g_wheel;
  g_wheel = 0;
  g_pushedSince = {};
  g_releasedSince = {};
  return out;
}

}  // namespace engine::sdl
