#pragma once
// Where the input snapshot comes from: SDL's devices (sdl/) when a window exists, else the
// scripted state that the headless harness and the tests set (scripted/). One backend is
// chosen by startInput and used until stopInput. Engine-internal.
#include <array>
#include <memory>

#include "engine/input.h"
#include "engine/input/scancodes.h"

union SDL_Event;

namespace engine::input {

// Joysticks are kept in fixed slots in the order they were attached; unplugging one
// empties its slot without renumbering the others.
inline constexpr int kJoysticks = 8;

// Everything one refresh reports.
struct Snapshot {
  std::array<bool, kScanCodes> keys{};
  std::array<Joystick, kJoysticks> joysticks{};
  Mouse mouse;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void open() = 0;
  virtual void close() = 0;
  // One refresh: every field of `into` from the devices.
  virtual void read(Snapshot& into) = 0;
  // A window event: joystick hot-plug, and the mouse wheel and button edges between refreshes.
  virtual void handleEvent(const SDL_Event& event) = 0;
};

// Keyboard, joysticks and mouse through SDL.
std::unique_ptr<Backend> makeSdlBackend();
// What engine::input::scripted set.
std::unique_ptr<Backend> makeScriptedBackend();

}  // namespace engine::input
