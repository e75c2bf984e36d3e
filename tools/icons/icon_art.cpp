#include "icons/icon_art.h"

#include <cmath>

#include "art_screens/craft.h"
#include "art_screens/paint.h"

namespace icons {
namespace {

using namespace art;

// The tile: a rounded square with a little margin, as desktop icon themes draw theirs.
constexpr double kMargin = 8.0, kCorner = 44.0;

void tile(cairo_t* cr) {
  const double size = kFrame - 2 * kMargin;
  roundRect(cr, kMargin, kMargin, size, size, kCorner);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, kMargin, 0, kFrame - kMargin);
  addStop(sky, 0.0, palette::skyMid);
  addStop(sky, 0.55, palette::skyDeep);
  addStop(sky, 1.0, palette::outline);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// The vortex: four curved blades turning about the centre, cyan fading into the tile.
void vortex(cairo_t* cr) {
  const double cx = kFrame / 2, cy = kFrame / 2 + 10;
  cairo_save(cr);
  roundRect(cr, kMargin + 3, kMargin + 3, kFrame - 2 * kMargin - 6, kFrame - 2 * kMargin - 6, kCorner - 3);
  cairo_clip(cr);
  for (int blade = 0; blade < 4; ++blade) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, blade * M_PI / 2 + 0.35);
    cairo_move_to(cr, 18, 0);
    cairo_curve_to(cr, 60, -8, 104, 24, 118, 78);
    cairo_curve_to(cr, 86, 40, 52, 22, 14, 20);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 130);
    addStop(g, 0.0, palette::white, 0.9);
    addStop(g, 0.35, palette::cyan, 0.75);
    addStop(g, 1.0, palette::cyan, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  // The eye of the vortex glows where the craft comes out of it.
  cairo_pattern_t* eye = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 46);
  addStop(eye, 0.0, palette::fireWhite, 0.95);
  addStop(eye, 0.4, palette::cyan, 0.6);
  addStop(eye, 1.0, palette::cyan, 0.0);
  cairo_set_source(cr, eye);
  cairo_arc(cr, cx, cy, 46, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(eye);
  cairo_restore(cr);
}

void craft(cairo_t* cr) {
  constexpr double heading = 0.42;  // a climbing turn to the right
  cairo_save(cr);
  cairo_translate(cr, kFrame / 2 + 4, kFrame / 2 - 6);
  cairo_rotate(cr, heading);
  cairo_scale(cr, 1.7, 1.7);
  drawCraft(cr, CraftKind::Tovali, heading, 1.0);
  cairo_restore(cr);
}

}  // namespace

void drawIcon(cairo_t* cr) {
  cairo_save(cr);
  tile(cr);
  vortex(cr);
  craft(cr);
  cairo_restore(cr);
}

}  // namespace icons
