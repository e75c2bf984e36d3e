#include "art_screens/scenery.h"

#include <algorithm>
#include <cmath>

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
  cairo_pattern_t* h = cairo_pattern_create_radial(x, y, r * 0.5, x, y, r * haloReach);
  addStop(h, 0, halo, 0.75);
  addStop(h, 0.25, halo, 0.3);
  addStop(h, 1, halo, 0);
  cairo_set_source(cr, h);
  cairo_arc(cr, x, y, r * haloReach, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(h);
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
    const double x = hash01(key + i * 3u) * w, y = hash01(key + i * 3u + 1) * maxY;
    const double b = hash01(key + i * 3u + 2);
    const double fade = 1.0 - 0.7 * (y / maxY);
    const double r = 0.5 + b * b * 1.4;
    cairo_set_source_rgba(cr, 0.85 + 0.15 * b, 0.9, 1.0, (0.35 + 0.65 * b) * fade);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    if (b > 0.93) {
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

namespace {

void puff(cairo_t* cr, double x, double y, double r, Rgb lit, Rgb shade, double alpha) {
  // Lit from the top left: the bright centre sits up and to the left of the puff's middle.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.45, r * 0.1, x, y, r);
  addStop(g, 0, lit, alpha);
  addStop(g, 0.55, mix(lit, shade, 0.45), alpha);
  addStop(g, 0.85, shade, alpha * 0.85);
  addStop(g, 1, shade, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void cloudBank(cairo_t* cr, double x, double y, double w, double h, std::uint32_t key, Rgb lit, Rgb shade,
               double alpha) {
  // A flat shaded base first, then puffs from the back (top) row to the front.
  const int puffs = std::max(4, static_cast<int>(w / (h * 0.45)));
  cairo_pattern_t* base = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
  addStop(base, 0, shade, 0);
  addStop(base, 0.5, shade, alpha * 0.8);
  addStop(base, 1, shade, 0);
  cairo_set_source(cr, base);
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h * 0.25);
  cairo_scale(cr, w / 2, h * 0.25);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(base);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < puffs; ++i) {
      const std::uint32_t k = key + static_cast<std::uint32_t>(row * 977 + i * 31);
      const double u = (i + 0.5) / puffs;
      const double hump = std::sin(u * M_PI);
      const double px = x + u * w + (hash01(k) - 0.5) * w / puffs;
      const double r = h * (0.22 + 0.3 * hump * (0.6 + 0.4 * hash01(k + 1))) * (row == 0 ? 1.0 : 0.8);
      const double py = y - hump * h * (row == 0 ? 0.35 : 0.05) + (row == 0 ? 0 : h * 0.18);
      puff(cr, px, py, r, row == 0 ? lit : mix(lit, shade, 0.25), shade, alpha);
    }
  }
}

void cloudStreak(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y);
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
           Rgb foot, double roughness) {
  const double p1 = hash01(key) * 6.28, p2 = hash01(key + 1) * 6.28, p3 = hash01(key + 2) * 6.28;
  const double f1 = 2.0 + hash01(key + 3) * 1.5, f2 = 5.0 + hash01(key + 4) * 3, f3 = 13.0 + hash01(key + 5) * 6;
  cairo_move_to(cr, 0, bottom);
  const int steps = 160;
  for (int i = 0; i <= steps; ++i) {
    const double u = static_cast<double>(i) / steps;
    const double hgt = 0.55 * std::sin(u * f1 * M_PI + p1) + 0.3 * std::sin(u * f2 * M_PI + p2) +
                       0.15 * roughness * std::sin(u * f3 * M_PI + p3);
    cairo_line_to(cr, u * w, baseY - amplitude * (0.5 + 0.5 * hgt));
  }
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amplitude, 0, bottom);
  addStop(g, 0, top);
  addStop(g, 1, foot);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void headland(cairo_t* cr, double x0, double x1, double seaY, double height, double bottom, std::uint32_t key,
              Rgb top, Rgb foot) {
  const double p1 = hash01(key) * 6.28, p2 = hash01(key + 1) * 6.28;
  const int steps = 90;
  cairo_move_to(cr, x0, bottom);
  for (int i = 0; i <= steps; ++i) {
    const double u = static_cast<double>(i) / steps;
    // Cliff profile: a plateau that breaks off steeply towards the sea end.
    const double envelope = u < 0.55 ? 1.0 - 0.25 * u : std::max(0.0, 1.0 - std::pow((u - 0.55) / 0.45, 0.7));
    const double bumps = 0.8 + 0.12 * std::sin(u * 17 + p1) + 0.08 * std::sin(u * 43 + p2);
    cairo_line_to(cr, x0 + (x1 - x0) * u, seaY - height * envelope * bumps);
  }
  cairo_line_to(cr, x1, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, seaY - height, 0, bottom);
  addStop(g, 0, top);
  addStop(g, 1, foot);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void sea(cairo_t* cr, double w, double horizon, double bottom, Rgb far, Rgb near, double lightX, Rgb glitter,
         double glitterAlpha, std::uint32_t key) {
  verticalGradient(cr, w, horizon, bottom, {{0, far}, {1, near}});
  // Wave strokes: short horizontal dashes, denser and longer towards the viewer.
  const double depth = bottom - horizon;
  for (int i = 0; i < 420; ++i) {
    const double v = hash01(key + i * 5u);
    const double t = v * v;  // more near the horizon, where perspective packs them
    const double y = horizon + t * depth;
    const double len = 2 + 40 * t * (0.5 + hash01(key + i * 5u + 1));
    const double x = hash01(key + i * 5u + 2) * (w + len) - len / 2;
    const double near01 = 1.0 - std::min(1.0, std::fabs(x - lightX) / (w * (0.08 + 0.25 * t)));
    const double a = glitterAlpha * (0.12 + 0.88 * near01 * near01) * (0.4 + 0.6 * hash01(key + i * 5u + 3));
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
  while (x < x1) {
    const std::uint32_t k = key + static_cast<std::uint32_t>(n++ * 7);
    const double bw = maxHeight * (0.12 + 0.22 * hash01(k));
    const double bh = maxHeight * (0.25 + 0.75 * hash01(k + 1) * hash01(k + 2) + 0.15);
    const double top = baseY - bh;
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + bw, 0);
    addStop(g, 0, edge);
    addStop(g, 0.25, body);
    addStop(g, 1, mix(body, {0, 0, 0}, 0.35));
    cairo_set_source(cr, g);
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
      const double cell = std::max(1.6, bw / 6);
      for (double wy = top + cell; wy < baseY - cell; wy += cell * 1.6) {
        for (double wx = x + cell * 0.6; wx < x + bw - cell; wx += cell * 1.5) {
          const double lit = hash01(k * 131u + static_cast<std::uint32_t>(wx * 7 + wy * 13));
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
  // Drawn as short overlapping segments whose width and alpha follow the age of the trail.
  const int steps = 48;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  double px = x0, py = y0;
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    const double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    const double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
    cairo_set_line_width(cr, width * (1.6 - 1.2 * t));
    setColour(cr, colour, alpha * (0.15 + 0.85 * t) * (0.35 + 0.65 * t));
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);
    px = x;
    py = y;
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void explosion(cairo_t* cr, double x, double y, double r, std::uint32_t key) {
  // Smoke ring, fireball, then sparks flung outwards.
  for (int i = 0; i < 7; ++i) {
    const double a = hash01(key + i) * 2 * M_PI, d = r * (0.4 + 0.5 * hash01(key + i + 40));
    const double sx = x + std::cos(a) * d, sy = y + std::sin(a) * d, sr = r * (0.35 + 0.25 * hash01(key + i + 80));
    cairo_pattern_t* s = cairo_pattern_create_radial(sx, sy, 0, sx, sy, sr);
    addStop(s, 0, hex(palette::kSmoke1), 0.55);
    addStop(s, 1, hex(palette::kSmoke0), 0);
    cairo_set_source(cr, s);
    cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
  }
  cairo_pattern_t* f = cairo_pattern_create_radial(x - r * 0.1, y - r * 0.1, 0, x, y, r);
  addStop(f, 0, hex(palette::kFire0));
  addStop(f, 0.3, hex(palette::kFire1));
  addStop(f, 0.6, hex(palette::kFire2), 0.9);
  addStop(f, 0.85, hex(palette::kFire3), 0.5);
  addStop(f, 1, hex(palette::kFire3), 0);
  cairo_set_source(cr, f);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(f);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 14; ++i) {
    const double a = hash01(key + 200 + i) * 2 * M_PI, d0 = r * 0.6, d1 = r * (1.0 + 0.8 * hash01(key + 300 + i));
    cairo_set_line_width(cr, std::max(0.5, r * 0.05));
    setColour(cr, hex(palette::kFire1), 0.8);
    cairo_move_to(cr, x + std::cos(a) * d0, y + std::sin(a) * d0);
    cairo_line_to(cr, x + std::cos(a) * d1, y + std::sin(a) * d1);
    cairo_stroke(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void beam(cairo_t* cr, double x, double y, double angle, double length, double spread, Rgb colour, double alpha) {
  const double ex = x + std::sin(angle) * length, ey = y - std::cos(angle) * length;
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

void place(cairo_t* cr, double x, double y, double angle, double scale) {
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
}

}  // namespace art
