#include "art_screens/logo.h"

#include <cmath>
#include <vector>

#include "art_screens/layout.h"

namespace art {

namespace {

// Letter outlines on a 23 x 40 grid (y down), bold with cut corners. Holes are separate
// contours, filled with the even-odd rule.
constexpr double kW = 23, kH = 40, kSlant = 0.12;
// The letters are drawn a little under their grid size so that outline, shadow and glow
// stay inside the pieces.
constexpr double kSize = 0.93;

using Contour = std::vector<std::pair<double, double>>;

std::vector<Contour> letter(char c) {
  switch (c) {
    case 'V': return {{{0, 0}, {7.5, 0}, {11.5, 28}, {15.5, 0}, {23, 0}, {15.5, 40}, {7.5, 40}}};
    case 'O':
      return {{{6, 0}, {17, 0}, {23, 6}, {23, 34}, {17, 40}, {6, 40}, {0, 34}, {0, 6}},
              {{9.5, 7.5}, {13.5, 7.5}, {15.5, 9.5}, {15.5, 30.5}, {13.5, 32.5}, {9.5, 32.5}, {7.5, 30.5}, {7.5, 9.5}}};
    case 'R':
      return {{{0, 0}, {17, 0}, {23, 6}, {23, 17}, {19.5, 21}, {23, 25}, {23, 40}, {15.5, 40}, {15.5, 27.5},
               {13.5, 25.5}, {7.5, 25.5}, {7.5, 40}, {0, 40}},
              {{7.5, 7.5}, {14, 7.5}, {15.5, 9}, {15.5, 16.5}, {14, 18}, {7.5, 18}}};
    case 'T': return {{{0, 0}, {23, 0}, {23, 7.5}, {15.3, 7.5}, {15.3, 40}, {7.7, 40}, {7.7, 7.5}, {0, 7.5}}};
    case 'E':
      return {{{0, 0}, {23, 0}, {23, 7.5}, {7.5, 7.5}, {7.5, 16.3}, {20, 16.3}, {20, 23.7}, {7.5, 23.7}, {7.5, 32.5},
               {23, 32.5}, {23, 40}, {0, 40}}};
    case 'L': return {{{0, 0}, {7.5, 0}, {7.5, 32.5}, {23, 32.5}, {23, 40}, {0, 40}}};
    case 'A':
      return {{{7.5, 0}, {15.5, 0}, {23, 40}, {15.5, 40}, {14.2, 32}, {8.8, 32}, {7.5, 40}, {0, 40}},
              {{10.1, 24.5}, {12.9, 24.5}, {11.5, 13}}};
    case 'N':
      return {{{0, 0}, {7.5, 0}, {15.5, 22}, {15.5, 0}, {23, 0}, {23, 40}, {15.5, 40}, {7.5, 18}, {7.5, 40}, {0, 40}}};
    default: return {};
  }
}

// The path of a letter whose box is centred on (cx, cy), slanted forwards.
void letterPath(cairo_t* cr, char c, double cx, double cy) {
  // T sits in the narrowest piece: it is drawn a little narrower.
  const double squeeze = c == 'T' ? 0.86 : 1.0;
  const double x0 = cx - kSize * (kW * squeeze + kSlant * kH) / 2, y0 = cy - kSize * kH / 2;
  for (const auto& contour : letter(c)) {
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const double x = x0 + kSize * (contour[i].first * squeeze + kSlant * (kH - contour[i].second));
      const double y = y0 + kSize * contour[i].second;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
  }
}

struct Placed {
  char c;
  double cx, cy;
};

// Letter centres: the upper line sits in pieces 1 to 4, the lower one in pieces 7 to 10.
const std::vector<Placed>& placedLetters() {
  static const std::vector<Placed> k = {{'V', 106, 81},  {'O', 142, 81},  {'R', 177, 81},  {'T', 209.5, 80.5},
                                        {'E', 100.5, 141}, {'L', 140, 141}, {'A', 180, 141}, {'N', 218.5, 142}};
  return k;
}

// A vortex blade: a crescent from (x0, y0) to (x1, y1) bulging by `bulge` to the left of
// the direction of travel, `thick` at its widest.
void bladePath(cairo_t* cr, double x0, double y0, double x1, double y1, double bulge, double thick) {
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double nx = dy / len, ny = -dx / len;  // left normal in screen space (y down)
  const double ox = mx + nx * bulge, oy = my + ny * bulge;
  const double ix = mx + nx * (bulge - thick), iy = my + ny * (bulge - thick);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (ox - x0) * 0.6 + nx * bulge * 0.35, y0 + (oy - y0) * 0.6 + ny * bulge * 0.35,
                 x1 + (ox - x1) * 0.6 + nx * bulge * 0.35, y1 + (oy - y1) * 0.6 + ny * bulge * 0.35, x1, y1);
  cairo_curve_to(cr, x1 + (ix - x1) * 0.6 + nx * (bulge - thick) * 0.35,
                 y1 + (iy - y1) * 0.6 + ny * (bulge - thick) * 0.35,
                 x0 + (ix - x0) * 0.6 + nx * (bulge - thick) * 0.35,
                 y0 + (iy - y0) * 0.6 + ny * (bulge - thick) * 0.35, x0, y0);
  cairo_close_path(cr);
}

struct Blade {
  double x0, y0, x1, y1, bulge, thick;
};

// Four blades turning clockwise round the name: two on each side, the last trailing a tail.
const std::vector<Blade>& blades() {
  static const std::vector<Blade> k = {
      {80, 47, 47, 106, 16, 10},    // piece 0: upper left, sweeping down the outside
      {38, 119, 72, 176, 10, 9},    // piece 6: lower left
      {234, 52, 268, 108, -15, -10}, // piece 5: upper right
      {280, 119, 244, 196, -12, -10}, // piece 11: lower right, longest
  };
  return k;
}

void allBlades(cairo_t* cr) {
  for (const auto& b : blades()) bladePath(cr, b.x0, b.y0, b.x1, b.y1, b.bulge, b.thick);
}

void allLetters(cairo_t* cr) {
  for (const auto& l : placedLetters()) letterPath(cr, l.c, l.cx, l.cy);
}

}  // namespace

void drawLogo(Canvas& canvas, double pixelScale) {
  cairo_t* cr = canvas.cr();
  const Rgb shadow = palette::outline, cyan = palette::cyan;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);

  // Soft cyan aura behind blades and letters, kept tight so it stays inside the pieces.
  glow(canvas, 2.2 * pixelScale, 0.9, [&](cairo_t* g) {
    cairo_set_fill_rule(g, CAIRO_FILL_RULE_EVEN_ODD);
    allBlades(g);
    setColour(g, cyan);
    cairo_fill(g);
    allLetters(g);
    setColour(g, cyan, 0.55);
    cairo_set_line_width(g, 2.0);
    cairo_stroke_preserve(g);
    cairo_fill(g);
  });

  // A shadow cast down and to the right, as by the light from the top left.
  cairo_save(cr);
  cairo_translate(cr, 1.6, 1.8);
  allLetters(cr);
  setColour(cr, shadow, 0.7);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);

  // Blades: dark rim, then energy gradient from white-hot inner edge to deep cyan.
  for (const auto& b : blades()) {
    cairo_new_path(cr);
    bladePath(cr, b.x0, b.y0, b.x1, b.y1, b.bulge, b.thick);
    setColour(cr, shadow);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(b.x0, b.y0, b.x1, b.y1);
    addStop(g, 0, hex("#ffffff"));
    addStop(g, 0.35, hex("#9ff0ff"));
    addStop(g, 0.8, cyan);
    addStop(g, 1, hex("#1a6fa8"));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A white-hot core along the blade, thinning towards its tail.
    cairo_save(cr);
    bladePath(cr, b.x0, b.y0, b.x1, b.y1, b.bulge, b.thick);
    cairo_clip(cr);
    cairo_new_path(cr);
    bladePath(cr, b.x0, b.y0, b.x1, b.y1, b.bulge * 0.82, b.thick * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
  }

  // Letters: a dark outline, then chrome: sky above a dark horizon line, warm ground below.
  cairo_new_path(cr);
  allLetters(cr);
  setColour(cr, shadow);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke_preserve(cr);
  cairo_new_path(cr);
  for (const auto& l : placedLetters()) {
    letterPath(cr, l.c, l.cx, l.cy);
    const double top = l.cy - kSize * kH / 2, bottom = l.cy + kSize * kH / 2;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(g, 0.00, hex("#ffffff"));
    addStop(g, 0.30, palette::white);
    addStop(g, 0.50, palette::metalLight);
    addStop(g, 0.52, palette::metalDark);
    addStop(g, 0.62, palette::metal);
    addStop(g, 0.85, hex("#d8c0a0"));
    addStop(g, 1.00, palette::orange);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }

  // Light from the top left: a thin bright edge on the upper left of each stroke.
  cairo_save(cr);
  cairo_new_path(cr);
  allLetters(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
  cairo_translate(cr, 1.3, 1.3);
  allLetters(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);

  // Glints on the first letter of each line.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{99.5, 63}, {95, 122}}) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, 5);
    addStop(g, 0, hex("#ffffff"), 1);
    addStop(g, 1, hex("#ffffff"), 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x + 6, y);
    cairo_move_to(cr, x, y - 6);
    cairo_line_to(cr, x, y + 6);
    cairo_stroke(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace art
