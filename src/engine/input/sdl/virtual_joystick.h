#pragma once
// A joystick that exists only in software (SDL's virtual joystick driver), plugged and
// unplugged on demand, so that hot-plug and axis scaling can be exercised without hardware.
// The events it causes reach engine::input as the window's event pump would hand them on.

namespace engine::sdl::virtual_joystick {

// Plugs in a joystick with two axes and 16 buttons; its id for the calls below, or -1.
int plug();
void setAxis(int id, int axis, int raw);  // raw: -32768..32767
void setButton(int id, int button, bool down);
void unplug(int id);
// Delivers SDL's pending events to engine::detail::inputHandleEvent.
void pumpEvents();

}  // namespace engine::sdl::virtual_joystick
