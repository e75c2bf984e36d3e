#pragma once
// The arithmetic of SDL's input backend (input_devices.cpp), open to tests.

namespace engine::sdl {

// (raw - centre) * 65535 / half-range for SDL's -32768..32767, clamped, 0 at rest.
int scaleAxis(int raw);

}  // namespace engine::sdl
