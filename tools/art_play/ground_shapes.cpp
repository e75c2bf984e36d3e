/*
 * Draws shaded balls, shadows, flat polygons and whole buildings straight onto the caller's cairo
 * context. paintBuilding joins two polygons for the side and roof to a gradient front, then lays a
 * grid of windows over the front and side. Which windows are lit comes from a hash and not from a
 * random source, so the same Building gives the same picture on every run.
 */
#include "art_play/ground_shapes.h"

#include <algorithm>
#include <cmath>

namespace artplay {

void litBall(cairo_t* cr, double x, double y, double r, Rgb base) {
  // The small inner circle sits up and left of the centre, which moves the highlight towards the
  // light.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.45, r * 0.1, x, y, r);
  const Rgb hi = mix(base, hex(0xffffff), 0.35), lo = scaled(base, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 6.283185307);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The path keeps its shape after the restore, while the scale is gone, so a later stroke has an
// even width. Neither radius may be 0, since cairo rejects such a scale.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307);
  cairo_restore(cr);
}

// With rx 10 and ry 4 the ellipse is centred at x + 1.2, y - 0.8 and has radii 8.5 and 2.6.
void groundShadow(cairo_t* cr, double x, double y, double rx, double ry) {
  // The play pass alpha-tests ground objects, so the shadow is opaque: a short, flat
  // ellipse just under the object's foot, pushed a little to the right.
  ellipsePath(cr, x + rx * 0.12, y - ry * 0.2, rx * 0.85, std::min(ry, 2.6));
  setColour(cr, palette::shadow);
  cairo_fill(cr);
}

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points, Rgb colour) {
  cairo_new_path(cr);
  for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  setColour(cr, colour);
  cairo_fill_preserve(cr);
  // The thin stroke in the same colour covers the seams that antialiasing leaves between adjoining
  // polygons; it adds 0.3 pixels all round.
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

namespace {

bool windowLit(unsigned pattern, int floor, int bay, double share) {
  // Unsigned arithmetic may wrap here without harm; it only mixes the bits.
  unsigned h = pattern * 2654435761u ^ static_cast<unsigned>(floor) * 40503u ^ static_cast<unsigned>(bay) * 9973u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // A share of 0.3 lights the remainders 0 to 299. A share of 0 lights no window and 1 lights them
  // all.
  return (h % 1000) < share * 1000;
}

}  // namespace

void paintBuilding(cairo_t* cr, const Building& b) {
  const double x0 = b.left, x1 = b.left + b.width, yb = b.ground, yt = b.ground - b.height;
  // The depth edges rise half as far as they run: depth 10 goes 10 right and 5 up.
  const double dx = b.depth, dy = b.depth * 0.5;
  // Side face (in shade) and roof, then the lit front.
  polygon(cr, {{x1, yb}, {x1 + dx, yb - dy}, {x1 + dx, yt - dy}, {x1, yt}}, scaled(b.wall, 0.62));
  polygon(cr, {{x0, yt}, {x1, yt}, {x1 + dx, yt - dy}, {x0 + dx, yt - dy}}, b.roof);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, yt, x1, yb);
  const Rgb hi = mix(b.wall, hex(0xffffff), 0.18), lo = scaled(b.wall, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  // Drawn after the side and roof, so it covers the part of their strokes that spills over the
  // front.
  cairo_rectangle(cr, x0, yt, b.width, b.height);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A blank wall is allowed, and leaving here also avoids dividing by zero bays.
  if (b.floors <= 0 || b.bays <= 0) return;
  // The extra half floor leaves wall below the last row. A height of 45 with 4 floors gives 10 per
  // floor: windows start 4, 14, 24 and 34 below the roof line, and the last ends at 39.5.
  const double fh = b.height / (b.floors + 0.5), bw = b.width / b.bays;
  const Rgb dark = hex(0x22304a), lit = mix(palette::fireYellow, palette::white, 0.3);
  for (int f = 0; f < b.floors; ++f) {
    const double y = yt + fh * (f + 0.4);
    for (int k = 0; k < b.bays; ++k) {
      const bool on = windowLit(b.pattern, f, k, b.litShare);
      setColour(cr, on ? lit : dark);
      cairo_rectangle(cr, x0 + bw * (k + 0.22), y, bw * 0.56, fh * 0.55);
      cairo_fill(cr);
    }
    // The side's windows, sheared to follow the face.
    const int sideBays = std::max(1, static_cast<int>(std::lround(b.bays * dx / b.width)));
    // Columns match the front's spacing, with at least one: 6 bays over a width of 30 give 2
    // columns at depth 10.
    for (int k = 0; k < sideBays; ++k) {
      // The shifted pattern keeps the side from repeating the front's lights.
      const bool on = windowLit(b.pattern + 77, f, k, b.litShare * 0.7);
      const double u0 = (k + 0.25) / sideBays, u1 = (k + 0.75) / sideBays;
      const double h = fh * 0.55;
      setColour(cr, on ? scaled(lit, 0.85) : scaled(dark, 0.8));
      cairo_move_to(cr, x1 + dx * u0, y - dy * u0);
      cairo_line_to(cr, x1 + dx * u1, y - dy * u1);
      cairo_line_to(cr, x1 + dx * u1, y - dy * u1 + h);
      cairo_line_to(cr, x1 + dx * u0, y - dy * u0 + h);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
}

}  // namespace artplay
