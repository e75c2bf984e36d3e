// The head-up display icons of img/2d.png: life and missile icons of each character, the
// aiming cursor, the incoming-missile marker and the four pictures of the lock marker.
#include <cmath>

#include "art_play/art_book.h"
#include "art_play/raster.h"

namespace artplay {
namespace {

constexpr double kTau = 6.283185307179586;

Rgb accent(int character) { return character == 0 ? palette::cyan : palette::orange; }

void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, Rgb colour) {
  cairo_new_path(cr);
  for (const auto& [x, y] : pts) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  setColour(cr, colour);
  cairo_fill(cr);
}

// A craft seen from above, nose up, in 8 x 8 pixels.
void paintLife(Canvas& c, int character) {
  cairo_t* cr = c.cr();
  if (character == 0) {
    poly(cr, {{4, 0.5}, {5, 3}, {7.8, 6.2}, {5, 5.8}, {4.6, 7.5}, {3.4, 7.5}, {3, 5.8}, {0.2, 6.2}, {3, 3}}, palette::white);
    poly(cr, {{4, 1.5}, {4.6, 3.5}, {3.4, 3.5}}, palette::cyan);
    poly(cr, {{7.8, 6.2}, {6.2, 5.5}, {6.8, 5.2}}, palette::cyan);
    poly(cr, {{0.2, 6.2}, {1.8, 5.5}, {1.2, 5.2}}, palette::cyan);
  } else {
    poly(cr, {{4, 0.5}, {5.2, 2.5}, {5.4, 4}, {7.8, 6}, {7.6, 7}, {5.2, 6.4}, {5, 7.6}, {3, 7.6}, {2.8, 6.4}, {0.4, 7},
              {0.2, 6}, {2.6, 4}, {2.8, 2.5}},
         palette::white);
    poly(cr, {{2.8, 2.6}, {1.2, 3.2}, {2.7, 3.6}}, palette::orange);
    poly(cr, {{5.2, 2.6}, {6.8, 3.2}, {5.3, 3.6}}, palette::orange);
    poly(cr, {{4, 1.5}, {4.6, 3.5}, {3.4, 3.5}}, palette::orange);
  }
  outline(c, palette::outline, 0.8);
}

void missileShape(cairo_t* cr, double x, double w, double h, Rgb band) {
  const double cx = x + w / 2;
  poly(cr, {{cx, 0.3}, {x + w * 0.85, h * 0.22}, {x + w * 0.85, h * 0.8}, {x + w, h - 0.3}, {x, h - 0.3}, {x + w * 0.15, h * 0.8},
            {x + w * 0.15, h * 0.22}},
       palette::white);
  setColour(cr, band);
  cairo_rectangle(cr, x + w * 0.15, h * 0.3, w * 0.7, h * 0.14);
  cairo_fill(cr);
  poly(cr, {{x, h - 0.3}, {x + w * 0.3, h * 0.72}, {x + w * 0.3, h - 0.3}}, band);
  poly(cr, {{x + w, h - 0.3}, {x + w * 0.7, h * 0.72}, {x + w * 0.7, h - 0.3}}, band);
}

void paintSmallMissile(Canvas& c, int character) {
  missileShape(c.cr(), 0.3, 3.4, 8, accent(character));
  outline(c, palette::outline, 0.6);
}

// Ten missiles: a pair of bigger rounds side by side.
void paintLargeMissile(Canvas& c, int character) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, 0, 1);
  missileShape(cr, 0.6, 3.3, 14, accent(character));
  missileShape(cr, 4.1, 3.3, 14, accent(character));
  cairo_restore(cr);
  outline(c, palette::outline, 0.7);
}

void strokeOutlined(cairo_t* cr, Rgb colour, double width) {
  setColour(cr, palette::outline, 0.9);
  cairo_set_line_width(cr, width + 2);
  cairo_stroke_preserve(cr);
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The aiming cursor: a broken ring with four ticks and a centre dot.
void paintCursor(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = 16, cy = 16;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 4; ++k) {
    const double a = kTau * k / 4 + kTau / 8;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 10, a - 0.5, a + 0.5);
    strokeOutlined(cr, palette::cyan, 1.6);
    const double b = kTau * k / 4;
    cairo_move_to(cr, cx + std::cos(b) * 8, cy + std::sin(b) * 8);
    cairo_line_to(cr, cx + std::cos(b) * 14.5, cy + std::sin(b) * 14.5);
    strokeOutlined(cr, mix(palette::white, palette::cyan, 0.25), 2.0);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 1.4, 0, kTau);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke_preserve(cr);
  setColour(cr, palette::white);
  cairo_fill(cr);
}

// Incoming: a red diamond around the target, a missile is on its way.
void paintIncoming(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_move_to(cr, 8, 1.8);
  cairo_line_to(cr, 14.2, 8);
  cairo_line_to(cr, 8, 14.2);
  cairo_line_to(cr, 1.8, 8);
  cairo_close_path(cr);
  strokeOutlined(cr, palette::red, 1.6);
  cairo_arc(cr, 8, 8, 1.8, 0, kTau);
  setColour(cr, palette::yellow);
  cairo_fill(cr);
}

// Lock marker picture a (0..3): corner brackets close in on the enemy at (8, 8) and a
// gauge of four pips fills beside them; the fourth picture, kept while the lock lasts, is
// the closed red lock.
void paintLock(Canvas& c, int a) {
  cairo_t* cr = c.cr();
  const double cx = 8, cy = 8;
  const double r = 6.2 - 0.8 * a;
  const Rgb colour = a == 3 ? palette::red : mix(palette::yellow, palette::red, a / 3.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  for (int k = 0; k < 4; ++k) {
    const double sx = k % 2 ? 1 : -1, sy = k / 2 ? 1 : -1;
    cairo_move_to(cr, cx + sx * r, cy + sy * (r - 3));
    cairo_line_to(cr, cx + sx * r, cy + sy * r);
    cairo_line_to(cr, cx + sx * (r - 3), cy + sy * r);
    strokeOutlined(cr, colour, 1.4);
  }
  for (int p = 0; p < 4; ++p) {
    const double x = 18 + p * 3.4, y = 18;
    cairo_rectangle(cr, x, y, 2.4, 3.6);
    setColour(cr, palette::outline, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke_preserve(cr);
    setColour(cr, p <= a ? colour : palette::metalDark);
    cairo_fill(cr);
  }
  if (a == 3) {
    cairo_arc(cr, cx, cy, 1.6, 0, kTau);
    setColour(cr, palette::white);
    cairo_fill(cr);
  }
}

}  // namespace

void addHudArt(ArtBook& book) {
  for (int ch = 0; ch < 2; ++ch) {
    const std::string n = std::to_string(ch);
    book["2d life " + n] = {[ch](Canvas& c) { paintLife(c, ch); }, false, Seen::Blended};
    book["2d small missile " + n] = {[ch](Canvas& c) { paintSmallMissile(c, ch); }, false, Seen::Blended};
    book["2d large missile " + n] = {[ch](Canvas& c) { paintLargeMissile(c, ch); }, false, Seen::Blended};
  }
  book["2d cursor 0"] = {paintCursor, false, Seen::Blended};
  book["2d incoming 0"] = {paintIncoming, false, Seen::Blended};
  for (int a = 0; a < 4; ++a) book["2d lock " + std::to_string(a)] = {[a](Canvas& c) { paintLock(c, a); }, false, Seen::Blended};
}

}  // namespace artplay
