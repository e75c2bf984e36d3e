/*
 * Finds a scale that fits a model in its frame, and paints the model with its lamps. paintMachine
 * collects emissive faces and enlarged lamps on a separate glow canvas, outlines the model, adds
 * the glow, and then draws the lamps again at their true size. The outline goes first so that it
 * follows the model and not the lamps.
 */
#include "art_play/machine.h"

#include <algorithm>

namespace artplay {

void paintLamp(cairo_t* cr, double x, double y, double radius, Rgb colour, double strength) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  const Rgb core = mix(colour, hex(0xffffff), 0.85);
  cairo_pattern_add_color_stop_rgba(g, 0, core.r, core.g, core.b, 1);
  cairo_pattern_add_color_stop_rgba(g, std::clamp(strength * 0.55, 0.05, 0.9), core.r, core.g, core.b, 1);
  // Staying 0.3 past the core until the clamp keeps the stops in order; strength 1 puts them at
  // 0.55 and 0.85.
  cairo_pattern_add_color_stop_rgba(g, std::clamp(strength * 0.55 + 0.3, 0.3, 0.97), colour.r, colour.g, colour.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, radius, 0, 6.283185307);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Without views the result is the starting value, 1e9.
double fitScale(const Mesh& mesh, const std::vector<View>& views, int w, int h, double margin) {
  double best = 1e9;
  for (View v : views) {
    const double ox = v.cx, oy = v.cy;
    v.pixelsPerUnit = 1;
    v.cx = v.cy = 0;
    // Tiny starting extents keep the divisions below finite when the model does not reach to one
    // side.
    double left = 1e-9, right = 1e-9, up = 1e-9, down = 1e-9;
    for (const Vec3& p : mesh.vertices) {
      const ScreenPoint s = project(v, p);
      left = std::max(left, -s.x);
      right = std::max(right, s.x);
      up = std::max(up, -s.y);
      down = std::max(down, s.y);
    }
    // In a frame 64 wide centred at 32, a reach of 10 units to the right allows (64 - 32 - 2.5) /
    // 10 = 2.95.
    best = std::min({best, (ox - margin) / left, (w - ox - margin) / right, (oy - margin) / up, (h - oy - margin) / down});
  }
  return best;
}

void paintMachine(Canvas& canvas, const Mesh& mesh, const View& view, const std::vector<Lamp>& lamps,
                  const MachineStyle& style) {
  Canvas glow(canvas.width(), canvas.height());
  render(canvas.cr(), mesh, view, glow.cr());
  for (const Lamp& l : lamps) {
    const ScreenPoint p = project(view, l.at);
    paintLamp(glow.cr(), p.x, p.y, l.radius * 1.3, l.colour, l.strength);
  }
  if (style.outlineWidth > 0) outline(canvas, palette::outline, style.outlineWidth);
  addGlow(canvas, glow, style.glowRadius, 0.9);
  for (const Lamp& l : lamps) {
    const ScreenPoint p = project(view, l.at);
    paintLamp(canvas.cr(), p.x, p.y, l.radius, l.colour, l.strength);
  }
}

}  // namespace artplay
