#pragma once
// Window events made in software and queued as SDL would queue them, so that the message
// pump's handling of keys and focus can be exercised without a person at the keyboard.
// Safe to call from any thread.

namespace engine::sdl::synthetic_events {

// A key-down of function key F`n` (1..12); `repeat` marks it as a held key's auto-repeat.
bool functionKeyDown(int n, bool repeat);
// A key-down of Enter with Alt held.
bool altEnterDown(bool repeat);
// The window losing (false) or gaining (true) the keyboard focus.
bool focus(bool gained);
// A key the game names by its DirectInput scan code going down or up, as SDL's event only:
// SDL's own keyboard state does not change, as for a tap over before the next refresh.
bool gameKey(int scanCode, bool down, bool repeat);

}  // namespace engine::sdl::synthetic_events
