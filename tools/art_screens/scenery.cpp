/*
 * Paints pieces of scenery with gradients and paths onto the caller's cairo context, each over
 * what is already there, so the caller's order decides what lies in front. Scattered details come
 * from hash01() with a key and an index, so the same key and arguments repeat the same picture.
 * cloudBank() and contrail() draw through softLayer(), which paints on a separate layer, blurs it
 * and lays it over the target. Colours and line widths are often left changed on the context, and
 * place() leaves its transform in force until the caller restores it.
 */
#include "art_screens/scenery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace art {

void verticalGradient(cairo_t* cr, double w, double y0, double y1, const Stops& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const auto& [at, c] : stops) addStop(g, at, c);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void sun(cairo_t* cr, double x, double y, double r, Rgb core, Rgb halo, double haloReach) {
  // The halo starts inside the disc, which is painted over it afterwards. With r 1 and reach 3 the
  // stop at 0.25 lies at radius 0.5 + 0.25 * 2.5 = 1.125, so the steep part of the fade sits at
  // the rim.
  cairo_pattern_t* h = cairo_pattern_create_radial(x, y, r * 0.5, x, y, r * haloReach);
  addStop(h, 0, halo, 0.75);
  addStop(h, 0.25, halo, 0.3);
  addStop(h, 1, halo, 0);
  cairo_set_source(cr, h);
  cairo_arc(cr, x, y, r * haloReach, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(h);
  // The inner circle is shifted up and left, which puts the bright spot off centre and makes the
  // disc look round.
  cairo_pattern_t* d = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.2, 0, x, y, r);
  addStop(d, 0, mix(core, {1, 1, 1}, 0.6));
  addStop(d, 0.85, core);
  addStop(d, 1, core, 0.9);
  cairo_set_source(cr, d);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(d);
}

void stars(cairo_t* cr, double w, double maxY, int count, std::uint32_t key) {
  for (int i = 0; i < count; ++i) {
    // Each star takes three hash values of its own, so raising the count adds stars without moving
    // the earlier ones.
    const double x = hash01(key + i * 3u) * w, y = hash01(key + i * 3u + 1) * maxY;
    const double b = hash01(key + i * 3u + 2);
    // Stars dim towards the bottom of the field, down to 0.3 of their strength at maxY.
    const double fade = 1.0 - 0.7 * (y / maxY);
    // Squaring b keeps most radii small: 0.5 gives 0.85, while 1 gives 1.9.
    const double r = 0.5 + b * b * 1.4;
    cairo_set_source_rgba(cr, 0.85 + 0.15 * b, 0.9, 1.0, (0.35 + 0.65 * b) * fade);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    if (b > 0.965) {
      cairo_set_line_width(cr, 0.6);
      cairo_set_source_rgba(cr, 0.9, 0.95, 1.0, 0.5 * fade);
      cairo_move_to(cr, x - r * 4, y);
      cairo_line_to(cr, x + r * 4, y);
      cairo_move_to(cr, x, y - r * 4);
      cairo_line_to(cr, x, y + r * 4);
      cairo_stroke(cr);
    }
  }
}

void cloudBank(cairo_t* cr, double x, double y, double w, double h, std::uint32_t key, Rgb lit, Rgb shade,
               double alpha) {
  // A cumulus: a flat-bottomed body of overlapping puffs, shaded from the lit top down to
  // the base, with bright caps on the upper left of each puff; softened as one layer.
  const double base = y + h * 0.55;
  // A bank 200 wide and 50 high gets 200 / 21, so 9 puffs. Narrow banks still get 4.
  const int puffs = std::max(4, static_cast<int>(w / (h * 0.42)));
  struct Puff {
    double x, y, r;
  };
  std::vector<Puff> list;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < puffs - row; ++i) {
      const std::uint32_t k = key + static_cast<std::uint32_t>(row * 977 + i * 31);
      // The second row has one puff fewer and is shifted by half a step, so its puffs sit over the
      // gaps. With four puffs the first row starts at 0.125 and the second at 0.25.
      const double u = (i + 0.5 + row * 0.5) / puffs;
      // This is 0 at the ends and 1 in the middle, which makes the middle puffs both larger and
      // higher.
      const double hump = std::sin(u * M_PI);
      const double r = h * (0.2 + 0.34 * hump * (0.55 + 0.45 * hash01(k + 1))) * (row == 0 ? 1.0 : 0.75);
      const double px = x + u * w + (hash01(k) - 0.5) * w / puffs * 0.8;
      const double py = base - r * 0.75 - hump * h * (row == 0 ? 0.12 : 0.32);
      list.push_back({px, py, r});
    }
  }
  softLayer(cr, h * 0.03, [&](cairo_t* c) {
    cairo_save(c);
    // Puffs reach below the base by about a quarter of their radius. Clipping there gives the
    // cloud its flat bottom.
    cairo_rectangle(c, x - h, y - h * 2, w + 2 * h, base - (y - h * 2));
    cairo_clip(c);
    for (const auto& p : list) {
      // Without a new sub-path cairo would join each circle to the last one with a line.
      cairo_new_sub_path(c);
      cairo_arc(c, p.x, p.y, p.r, 0, 2 * M_PI);
    }
    // Under this rule overlapping circles fill as one body; the even-odd rule would leave holes
    // where two overlap.
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y - h * 0.4, 0, base);
    addStop(body, 0, mix(lit, shade, 0.2));
    addStop(body, 0.6, mix(lit, shade, 0.55));
    addStop(body, 1, shade);
    cairo_set_source(c, body);
    cairo_fill(c);
    cairo_pattern_destroy(body);
    for (const auto& p : list) {
      const double hx = p.x - p.r * 0.3, hy = p.y - p.r * 0.35;
      cairo_pattern_t* g = cairo_pattern_create_radial(hx, hy, 0, hx, hy, p.r * 0.85);
      addStop(g, 0, lit, 0.95);
      addStop(g, 0.6, lit, 0.45);
      addStop(g, 1, lit, 0);
      cairo_set_source(c, g);
      cairo_arc(c, hx, hy, p.r * 0.85, 0, 2 * M_PI);
      cairo_fill(c);
      cairo_pattern_destroy(g);
    }
    cairo_restore(c);
  }, alpha);
}

void cloudStreak(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y);
  // x is the left end of the streak but y is its middle. Both w and h must be non-zero, since a
  // zero scale puts the context in an error state.
  cairo_scale(cr, w / 2, h / 2);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  addStop(g, 0, colour, alpha);
  addStop(g, 0.6, colour, alpha * 0.5);
  addStop(g, 1, colour, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void ridge(cairo_t* cr, double w, double baseY, double amplitude, double bottom, std::uint32_t key, Rgb top,
           Rgb foot, double roughness, double crestAlpha) {
  const double p1 = hash01(key) * 6.28, p2 = hash01(key + 1) * 6.28, p3 = hash01(key + 2) * 6.28;
  const double f1 = 2.0 + hash01(key + 3) * 1.5, f2 = 5.0 + hash01(key + 4) * 3, f3 = 13.0 + hash01(key + 5) * 6;
  const int steps = 160;
  // Shared by the filled slope and the crest line so that both follow the same curve. At roughness
  // 1 the sum of sines stays between -1 and 1, which keeps the crest between baseY - amplitude and
  // baseY; a larger roughness can go beyond.
  auto profile = [&](cairo_t* c) {
    for (int i = 0; i <= steps; ++i) {
      const double u = static_cast<double>(i) / steps;
      const double hgt = 0.55 * std::sin(u * f1 * M_PI + p1) + 0.3 * std::sin(u * f2 * M_PI + p2) +
                         0.15 * roughness * std::sin(u * f3 * M_PI + p3);
      cairo_line_to(c, u * w, baseY - amplitude * (0.5 + 0.5 * hgt));
    }
  };
  cairo_move_to(cr, 0, bottom);
  profile(cr);
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amplitude, 0, bottom);
  addStop(g, 0, top);
  addStop(g, 1, foot);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (crestAlpha > 0) {
    // The sunlit crest line, fading down the slope.
    cairo_new_path(cr);
    // After cairo_new_path() there is no current point, so the first line_to in profile() acts as
    // a move_to and the crest starts on the ridge.
    profile(cr);
    cairo_set_line_width(cr, std::max(1.0, amplitude * 0.06));
    setColour(cr, mix(top, {1, 1, 1}, 0.5), crestAlpha);
    cairo_stroke(cr);
  }
}

void headland(cairo_t* cr, double x0, double x1, double seaY, double height, double bottom, std::uint32_t key,
              Rgb top, Rgb foot) {
  const double p1 = hash01(key) * 6.28, p2 = hash01(key + 1) * 6.28;
  const int steps = 90;
  // The coast runs from the tip at (x1, seaY) back towards the viewer, reaching the bottom
  // edge part of the way back towards x0.
  const double footX = x0 + (x1 - x0) * 0.55;
  // Continues from the current point, which must be (x1, seaY) at each call. The fill gets there
  // by its last line_to and the surf by its own move_to.
  auto coast = [&](cairo_t* c) {
    cairo_curve_to(c, x1 - (x1 - x0) * 0.05, seaY + (bottom - seaY) * 0.3, footX + (x1 - footX) * 0.4,
                   seaY + (bottom - seaY) * 0.6, footX, bottom);
  };
  cairo_move_to(cr, x0, bottom);
  for (int i = 0; i <= steps; ++i) {
    const double u = static_cast<double>(i) / steps;
    // Hills falling away towards the tip, with a short cliff where they meet the water.
    const double fall = std::clamp((u - 0.12) / 0.88, 0.0, 1.0);
    const double envelope = std::pow(std::cos(fall * M_PI / 2), 1.2) * 0.9 + 0.1 * (1 - u);
    // The factors add up to 1 at most, so the hills do not rise above seaY - height, where the
    // gradient starts.
    const double bumps = 0.78 + 0.14 * std::sin(u * 11 + p1) + 0.08 * std::sin(u * 29 + p2);
    cairo_line_to(cr, x0 + (x1 - x0) * u, seaY - height * envelope * bumps);
  }
  cairo_line_to(cr, x1, seaY);
  coast(cr);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, seaY - height, 0, bottom);
  addStop(g, 0, top);
  addStop(g, 1, foot);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Surf along the coast.
  cairo_move_to(cr, x1, seaY);
  coast(cr);
  cairo_set_source_rgba(cr, 1, 0.95, 0.9, 0.35);
  cairo_set_line_width(cr, std::max(1.0, height * 0.03));
  cairo_stroke(cr);
}

void sea(cairo_t* cr, double w, double horizon, double bottom, Rgb far, Rgb near, double lightX, Rgb glitter,
         double glitterAlpha, std::uint32_t key) {
  verticalGradient(cr, w, horizon, bottom, {{0, far}, {1, near}});
  // Wave strokes: short horizontal dashes, denser and longer towards the viewer.
  const double depth = bottom - horizon;
  for (int i = 0; i < 700; ++i) {
    const double v = hash01(key + i * 5u);
    const double t = v * v;  // more near the horizon, where perspective packs them
    const double y = horizon + t * depth;
    const double len = 2 + 40 * t * (0.5 + hash01(key + i * 5u + 1));
    // The range is wider than the picture by half a dash on either side, so dashes also run across
    // the edges instead of thinning out there.
    const double x = hash01(key + i * 5u + 2) * (w + len) - len / 2;
    // 1 below the light, falling to 0 at a distance that grows towards the viewer. For w 640 that
    // is 32 pixels at the horizon and 160 at the bottom, which gives a widening path of light.
    const double near01 = 1.0 - std::min(1.0, std::fabs(x - lightX) / (w * (0.05 + 0.2 * t)));
    // Dashes outside the path keep 8 percent of the strength, so the rest of the sea is not blank.
    const double a = glitterAlpha * (0.08 + 0.92 * near01 * near01) * (0.4 + 0.6 * hash01(key + i * 5u + 3));
    cairo_set_line_width(cr, 0.6 + 1.6 * t);
    setColour(cr, glitter, a);
    cairo_move_to(cr, x - len / 2, y);
    cairo_line_to(cr, x + len / 2, y);
    cairo_stroke(cr);
  }
}

void skyline(cairo_t* cr, double x0, double x1, double baseY, double maxHeight, std::uint32_t key, Rgb body,
             Rgb edge, bool night) {
  double x = x0;
  int n = 0;
  // maxHeight must be above zero, since the building widths that move x forward are derived from
  // it. The last building may reach past x1.
  while (x < x1) {
    const std::uint32_t k = key + static_cast<std::uint32_t>(n++ * 7);
    const double bw = maxHeight * (0.12 + 0.22 * hash01(k));
    // Multiplying two hash values makes tall buildings rare. Heights run from 0.4 to 1.15 of
    // maxHeight, so a few can exceed it.
    const double bh = maxHeight * (0.25 + 0.75 * hash01(k + 1) * hash01(k + 2) + 0.15);
    const double top = baseY - bh;
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + bw, 0);
    addStop(g, 0, edge);
    addStop(g, 0.25, body);
    addStop(g, 1, mix(body, {0, 0, 0}, 0.35));
    cairo_set_source(cr, g);
    // The extra pixel reaches below baseY so that no gap shows where the building meets the
    // ground.
    cairo_rectangle(cr, x, top, bw, bh + 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (hash01(k + 3) > 0.7) {  // antenna with a warning light
      setColour(cr, body);
      cairo_rectangle(cr, x + bw * 0.45, top - bh * 0.12, std::max(0.6, bw * 0.06), bh * 0.12);
      cairo_fill(cr);
      if (night) {
        cairo_set_source_rgba(cr, 1, 0.3, 0.25, 0.9);
        cairo_arc(cr, x + bw * 0.48, top - bh * 0.12, std::max(0.6, bw * 0.05), 0, 2 * M_PI);
        cairo_fill(cr);
      }
    }
    if (night) {
      // About six cells fit across a building, within limits: a width of 30 would give 5 and is
      // held at 4.5.
      const double cell = std::clamp(bw / 6, 1.6, 4.5);
      for (double wy = top + cell; wy < baseY - cell; wy += cell * 1.6) {
        for (double wx = x + cell * 0.6; wx < x + bw - cell; wx += cell * 1.5) {
          const double lit = hash01(k * 131u + static_cast<std::uint32_t>(wx * 7 + wy * 13));
          // Windows under 0.55 stay dark. The rest are rescaled, so their opacity runs from 0.35
          // up to 0.85.
          if (lit < 0.55) continue;
          cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 0.35 + 0.5 * (lit - 0.55) / 0.45);
          cairo_rectangle(cr, wx, wy, cell * 0.7, cell * 0.8);
          cairo_fill(cr);
        }
      }
    }
    x += bw + maxHeight * 0.02 * hash01(k + 4);
  }
}

void contrail(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
              double width, Rgb colour, double alpha) {
  // A ribbon along the curve, wide and thin at the old end, narrow and dense at the craft,
  // softened a little so it reads as vapour.
  const int steps = 64;
  std::vector<std::pair<double, double>> left, right;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    const double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    const double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
    // The derivative of the curve gives its direction. Turned by 90 degrees and scaled to length
    // 1, it yields the offsets to the two sides.
    const double dx = 3 * u * u * (x1 - x0) + 6 * u * t * (x2 - x1) + 3 * t * t * (x3 - x2);
    const double dy = 3 * u * u * (y1 - y0) + 6 * u * t * (y2 - y1) + 3 * t * t * (y3 - y2);
    // The derivative is zero at an end whose control point coincides with it; the floor prevents a
    // division by zero there.
    const double len = std::max(1e-6, std::hypot(dx, dy));
    // For width 10 the half width shrinks from 5.8 at the old end to 2.05 at the craft.
    const double half = width * (0.25 + 0.75 * u) * 0.5 + width * 0.08;
    left.push_back({x - dy / len * half, y + dx / len * half});
    right.push_back({x + dy / len * half, y - dx / len * half});
  }
  softLayer(cr, width * 0.35, [&](cairo_t* c) {
    cairo_move_to(c, left[0].first, left[0].second);
    for (const auto& p : left) cairo_line_to(c, p.first, p.second);
    // The right side is walked backwards so that the outline closes as one loop. Testing before
    // the decrement lets the unsigned index stop at 0.
    for (std::size_t i = right.size(); i-- > 0;) cairo_line_to(c, right[i].first, right[i].second);
    cairo_close_path(c);
    // The fade follows the straight line between the ends, not the curve, so a strongly bent trail
    // fades by its position along that line.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x3, y3);
    addStop(g, 0, colour, 0);
    addStop(g, 0.5, colour, alpha * 0.45);
    addStop(g, 1, colour, alpha);
    cairo_set_source(c, g);
    cairo_fill(c);
    cairo_pattern_destroy(g);
  });
}

void explosion(cairo_t* cr, double x, double y, double r, std::uint32_t key) {
  // Smoke ring, fireball, then sparks flung outwards.
  for (int i = 0; i < 7; ++i) {
    // The offsets 0, 40, 80, 200 and 300 give angles, distances and sizes hash values of their
    // own.
    const double a = hash01(key + i) * 2 * M_PI, d = r * (0.4 + 0.5 * hash01(key + i + 40));
    const double sx = x + std::cos(a) * d, sy = y + std::sin(a) * d, sr = r * (0.35 + 0.25 * hash01(key + i + 80));
    cairo_pattern_t* s = cairo_pattern_create_radial(sx, sy, 0, sx, sy, sr);
    addStop(s, 0, palette::smokeLight, 0.55);
    addStop(s, 1, palette::smokeDark, 0);
    cairo_set_source(cr, s);
    cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
  }
  cairo_pattern_t* f = cairo_pattern_create_radial(x - r * 0.1, y - r * 0.1, 0, x, y, r);
  addStop(f, 0, palette::fireWhite);
  addStop(f, 0.3, palette::fireYellow);
  addStop(f, 0.6, palette::fireOrange, 0.9);
  addStop(f, 0.85, palette::fireRed, 0.5);
  addStop(f, 1, palette::fireRed, 0);
  cairo_set_source(cr, f);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(f);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 14; ++i) {
    // Sparks start inside the fireball at 0.6 r and end between 1.0 and 1.8 r, so they seem to
    // come out of it.
    const double a = hash01(key + 200 + i) * 2 * M_PI, d0 = r * 0.6, d1 = r * (1.0 + 0.8 * hash01(key + 300 + i));
    cairo_set_line_width(cr, std::max(0.5, r * 0.05));
    setColour(cr, palette::fireYellow, 0.8);
    cairo_move_to(cr, x + std::cos(a) * d0, y + std::sin(a) * d0);
    cairo_line_to(cr, x + std::cos(a) * d1, y + std::sin(a) * d1);
    cairo_stroke(cr);
  }
  // Set to cairo's default rather than to the caller's earlier value; a caller using another cap
  // must set it again.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void beam(cairo_t* cr, double x, double y, double angle, double length, double spread, Rgb colour, double alpha) {
  // Angle 0 points up and grows clockwise, so pi / 2 points right and pi down.
  const double ex = x + std::sin(angle) * length, ey = y - std::cos(angle) * length;
  // The offset is at right angles to the beam and applied to both sides, so a spread of 30 makes
  // the far end 60 wide.
  const double nx = std::cos(angle) * spread, ny = std::sin(angle) * spread;
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, ex, ey);
  addStop(g, 0, colour, alpha);
  addStop(g, 1, colour, 0);
  cairo_set_source(cr, g);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, ex + nx, ey + ny);
  cairo_line_to(cr, ex - nx, ey - ny);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void softLayer(cairo_t* cr, double radius, const std::function<void(cairo_t*)>& draw, double alpha) {
  // The target must be an image surface, because the layer takes its size from it.
  cairo_surface_t* target = cairo_get_target(cr);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  double dx = radius, dy = 0;
  // The blur works in device pixels while the radius is in the caller's units. Under a scale of 2
  // a radius of 3 becomes 6, and taking the length of the vector keeps this right under rotation.
  cairo_user_to_device_distance(cr, &dx, &dy);
  Canvas layer(w, h, kScreenAntialias);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // With the same transform the drawing lands on the same pixels as it would on the target. draw
  // must use the context it is given, or it would bypass the blur.
  cairo_set_matrix(layer.cr(), &m);
  draw(layer.cr());
  toolkit::boxBlur(layer.surface(), std::hypot(dx, dy));
  cairo_save(cr);
  // The layer is already in device pixels, so the caller's transform would be applied twice
  // without this. The caller's clip still holds for the paint.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer.surface(), 0, 0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void place(cairo_t* cr, double x, double y, double angle, double scale) {
  // Drawn points are scaled first, then turned, then moved. With scale 2, angle pi / 2 and
  // position (10, 10), the point (1, 0) lands at (10, 12).
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
}

}  // namespace art
