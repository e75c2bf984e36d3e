#pragma once
// The game's own modal box on X (x11_message_box.cpp). SDL's box on X runs in a forked
// child that inherits every descriptor (the instance lock too), ignores SIGTERM and gets the
// keyboard only where a window manager or the pointer gives it the focus; this one runs in
// the process, takes the keyboard itself, and ends on a signal.
#include <string>

#include "engine/core/signal_watch.h"

namespace engine::detail {

enum class BoxOutcome {
  Closed,       // the player closed it (a key, the OK button, the window's close button)
  Unavailable,  // no X display could be opened: the caller shows another kind of box
  Interrupted,  // SIGTERM, SIGINT or SIGHUP arrived while it was up (`signal` tells which)
};

struct BoxResult {
  BoxOutcome outcome = BoxOutcome::Unavailable;
  int signal = 0;
};

// Shows CAPTION and TEXT with an OK button until the player closes it. Return, keypad
// Enter, Escape and Space close it wherever the pointer is: the box holds the keyboard
// while it is up. Logs "message box: waiting for the player" once it is on the screen and
// holds the keyboard (or "...without the keyboard" when another client holds it). A signal
// caught by SIGNALS ends it as Interrupted.
BoxResult showX11MessageBox(const std::string& caption, const std::string& text, const SignalWatch& signals);

}  // namespace engine::detail
