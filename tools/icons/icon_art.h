#pragma once
// The game's icon: the player's craft climbing out of a vortex on a dusk-blue tile. One
// vector drawing in a 256 x 256 frame, painted at every size and into the scalable SVG.
#include <cairo.h>

namespace icons {

inline constexpr double kFrame = 256.0;

// Paints the icon onto `cr`, whose user space is the 256 x 256 frame (the caller scales).
void drawIcon(cairo_t* cr);

}  // namespace icons
