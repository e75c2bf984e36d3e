#pragma once
// Drawing helpers shared by the screen-picture recipes: the toolkit canvas they draw on,
// the palette of docs/art.md, glow passes over the toolkit blur, outlined text set with
// the packaged gothic face, and a small deterministic hash for scattered details.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "toolkit/blur.h"
#include "toolkit/canvas.h"

namespace art {

struct Rgb {
  double r, g, b;
};

// "#rrggbb" → colour; used for every palette entry so the recipes read like docs/art.md.
Rgb hex(const char* text);
Rgb mix(Rgb a, Rgb b, double t);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0);

namespace palette {
inline const char* kShadow = "#0b1020";
inline const char* kShadow2 = "#1a2238";
inline const char* kMetal0 = "#3a4660";
inline const char* kMetal1 = "#66758f";
inline const char* kMetal2 = "#a8b4c8";
inline const char* kMetal3 = "#e8eef6";
inline const char* kCyan = "#38e0ff";
inline const char* kOrange = "#ff9a3c";
inline const char* kRed = "#ff4a4a";
inline const char* kMagenta = "#e04aff";
inline const char* kYellow = "#ffd84a";
inline const char* kGreen = "#6aff7a";
inline const char* kFire0 = "#fff6c0";
inline const char* kFire1 = "#ffd060";
inline const char* kFire2 = "#ff8030";
inline const char* kFire3 = "#c03018";
inline const char* kSmoke0 = "#504a48";
inline const char* kSmoke1 = "#8a8480";
inline const char* kDusk0 = "#1c2f5a";
inline const char* kDusk1 = "#2f4f8a";
inline const char* kDusk2 = "#6f9ad8";
inline const char* kSand = "#c8a070";
inline const char* kGrass = "#4a7a40";
}  // namespace palette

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

// The deterministic scatter of stars, sparks and windows: a value in [0, 1) from a key.
double hash01(std::uint32_t key);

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
