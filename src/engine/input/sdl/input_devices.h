#pragma once
// SDL's keyboard, joysticks and mouse, read once per refresh by engine::input.
#include <array>

#include "engine/input.h"
#include "engine/input/scancodes.h"

union SDL_Event;

namespace engine::sdl {

// Joysticks are kept in fixed slots in the order they were attached; unplugging one
// empties its slot without renumbering the others.
inline constexpr int kJoystickSlots = 8;

void openInputDevices();
void closeInputDevices();
// Hot-plug and the mouse wheel and button edges between two refreshes.
void handleInputEvent(const SDL_Event& event);

void readKeyboard(std::array<bool, input::kScanCodes>& keys);
// Zeros (attached false) for an empty slot.
input::Joystick readJoystick(int slot);
// Position, held buttons, and the wheel and button edges since the previous call.
input::Mouse readMouse();
// (raw - centre) * 65535 / half-range for SDL's -32768..32767, clamped, 0 at rest.
int scaleAxis(int raw);

}  // namespace engine::sdl
