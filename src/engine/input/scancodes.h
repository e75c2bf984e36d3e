#pragma once
// DirectInput keyboard scan codes (the game names keys by them) and SDL's scancodes,
// which are USB HID usage ids.

namespace engine::input {

inline constexpr int kScanCodes = 256;

// The SDL scancode of a DirectInput scan code; 0 (SDL_SCANCODE_UNKNOWN) when the code
// names no key of the standard keyboard or is out of range.
int sdlScancodeFor(int scanCode);

}  // namespace engine::input
