#pragma once
// The pixel passes our sprites use on a frame's canvas: dark outline, emissive glow, and
// copying a finished frame into its atlas rectangle.
#include <cairo.h>

#include "toolkit/palette.h"
#include "toolkit/canvas.h"

namespace artplay {

// The colour type and palette of both art generators.
using namespace toolkit::colour;

// Sprites are drawn with cairo's default antialiasing.
using toolkit::Canvas;

// Puts a ring of `colour` `width` pixels wide under everything drawn so far (alpha dilation),
// so the sprite reads on any background.
void outline(Canvas& canvas, Rgb colour, double width);
// Adds `source` blurred by `radius` (toolkit::spriteBoxBlur) and scaled by `strength` onto
// `target` (emissive light).
void addGlow(Canvas& target, const Canvas& source, double radius, double strength);
// Copies `frame` to (x, y) of `atlas`, mirrored left to right when `mirror` is set (pictures
// the game draws with a negative width are stored mirrored so they are seen the right way).
void blit(Canvas& atlas, const Canvas& frame, int x, int y, bool mirror);
// Scales every pixel's alpha (and premultiplied colour) by `k`.
void fade(Canvas& canvas, double k);

}  // namespace artplay
