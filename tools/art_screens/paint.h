#pragma once
// Drawing helpers shared by the screen-picture recipes: the toolkit canvas they draw on,
// the palette of docs/art.md and the hash for scattered details (both from the toolkit,
// shared with the play textures), glow passes over the toolkit blur, outlined text set with
// the packaged gothic face.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "toolkit/blur.h"
#include "toolkit/canvas.h"
#include "toolkit/palette.h"
#include "toolkit/random.h"

namespace art {

// The colour type and palette of both art generators, and their random sources.
using namespace toolkit::colour;
using toolkit::hash01;

// Every screen picture is drawn on a toolkit canvas with cairo's best antialiasing.
using toolkit::Canvas;
inline constexpr cairo_antialias_t kScreenAntialias = CAIRO_ANTIALIAS_BEST;

// A glow: whatever `draw` paints (in the target's user space) is blurred by `radius`
// device pixels and added onto `target` with `alpha`. The drawing itself is not kept.
template <typename Draw>
void glow(Canvas& target, double radius, double alpha, Draw draw) {
  Canvas layer(target.width(), target.height(), kScreenAntialias);
  cairo_matrix_t m;
  cairo_get_matrix(target.cr(), &m);
  cairo_set_matrix(layer.cr(), &m);
  draw(layer.cr());
  toolkit::boxBlur(layer.surface(), radius);
  target.paintCanvas(layer, 0, 0, alpha, CAIRO_OPERATOR_ADD);
}

// Text set with the packaged gothic face (its Latin capitals), as a path on `cr` with the
// baseline starting at (x, y). `tracking` is extra space between letters, in font units of
// the size. Returns the advance width. False-free: a missing face leaves the path empty and
// fontReady() tells the recipes to fail.
bool fontReady();
double textPath(cairo_t* cr, const std::string& text, double x, double y, double size,
                double tracking = 0.0);
double textWidth(const std::string& text, double size, double tracking = 0.0);
// Centred text: outline of `outline` width in the shadow colour, then a vertical gradient
// from `top` to `bottom`, with an optional glow of `glowColour`.
// `bold` thickens the strokes of the face by that many pixels.
void outlinedText(Canvas& canvas, const std::string& text, double cx, double baseline, double size,
                  double tracking, Rgb top, Rgb bottom, double outline, double glowAlpha = 0.0,
                  Rgb glowColour = {0.2, 0.85, 1.0}, double bold = 0.0);

// Path of a rectangle with cut (45 degree) corners.
void chamferRect(cairo_t* cr, double x, double y, double w, double h, double cut);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace art
