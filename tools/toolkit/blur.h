#pragma once
// Soft blurs of premultiplied ARGB32 cairo surfaces: three box passes along the rows and
// the columns, close to a gaussian. Colour is kept no brighter than alpha afterwards.
//
// There are two variants because the screen pictures and the play sprites were tuned with
// slightly different arithmetic, and every shipped picture depends on its own:
//   boxBlur        half-width round(radius / 1.7) (sigma ~ radius / 2); radii below 0.5 do
//                  nothing; each window step adds (entering - leaving); channels rounded by
//                  +0.5 and truncation; edges transparent or repeated.
//   spriteBoxBlur  half-width round(radius * 0.6), a wider box for the glows around the
//                  sprites; any positive radius blurs; each window step adds the entering
//                  texel and then subtracts the leaving one; channels rounded to nearest;
//                  edges transparent.
// The half-width is at least 1 in both.
#include <cairo.h>

namespace toolkit {

enum class BlurEdges {
  Transparent,  // outside the surface counts as transparent black: soft borders fade out
  Repeat,       // the border texels repeat outwards: an opaque picture stays opaque
};

void boxBlur(cairo_surface_t* surface, double radius, BlurEdges edges = BlurEdges::Transparent);
void spriteBoxBlur(cairo_surface_t* surface, double radius);

}  // namespace toolkit
