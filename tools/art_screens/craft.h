#pragma once
// The machines of the screen pictures, drawn as vector shapes in their own frame: nose up
// (towards -y), about 100 units long, centred on the origin. Callers place them with the
// cairo transform. Light comes from the top left of the picture whatever the heading, so
// the functions take the heading to keep highlights on the lit side.
#include <cairo.h>

namespace art {

enum class CraftKind { Tovali, Suneka };

// `heading` is the angle (radians, 0 = nose up) the caller has rotated by; `glowPhase`
// 0..1 scales the engine glow and flame (0: engines idle, no flame).
void drawCraft(cairo_t* cr, CraftKind kind, double heading, double glowPhase = 1.0);

// An enemy fighter: angular gunmetal with one signal colour (0 red, 1 magenta, 2 yellow, 3 green).
void drawEnemy(cairo_t* cr, int signal);

// A huge boss seen from below and ahead: layered, symmetrical, many lights. About 400 x 220
// units, centred on the origin.
void drawBoss(cairo_t* cr, int signal);

// A missile with its exhaust, pointing up, about 30 units long.
void drawMissile(cairo_t* cr);

}  // namespace art
