#pragma once
// The one colour type and palette of both art generators (docs/art.md), as cairo-ready RGB.
// A generator takes them into its own namespace with `using namespace toolkit::colour;`.
#include <cairo.h>

namespace toolkit::colour {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// 0xrrggbb -> colour.
constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
// "#rrggbb" -> colour, so a recipe reads like docs/art.md; anything else is black.
constexpr Rgb hex(const char* text) {
  unsigned v = 0;
  if (text != nullptr && text[0] == '#') {
    for (int i = 1; i <= 6; ++i) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) break;
      v = v * 16 + static_cast<unsigned>(digit);
    }
  }
  return hex(v);
}

inline Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb scaled(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

inline void setColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
inline void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// One family, cool base with warm accents.
namespace palette {
constexpr Rgb outline = hex(0x0b1020);  // deep shadow: outlines, text outlines
constexpr Rgb shadow = hex(0x1a2238);
constexpr Rgb metalDark = hex(0x3a4660);
constexpr Rgb metal = hex(0x66758f);
constexpr Rgb metalLight = hex(0xa8b4c8);
constexpr Rgb white = hex(0xe8eef6);
constexpr Rgb cyan = hex(0x38e0ff);    // player accents
constexpr Rgb orange = hex(0xff9a3c);
constexpr Rgb red = hex(0xff4a4a);     // enemy signals
constexpr Rgb magenta = hex(0xe04aff);
constexpr Rgb yellow = hex(0xffd84a);
constexpr Rgb green = hex(0x6aff7a);
constexpr Rgb fireWhite = hex(0xfff6c0);  // fire and glow
constexpr Rgb fireYellow = hex(0xffd060);
constexpr Rgb fireOrange = hex(0xff8030);
constexpr Rgb fireRed = hex(0xc03018);
constexpr Rgb smokeDark = hex(0x504a48);
constexpr Rgb smokeLight = hex(0x8a8480);
constexpr Rgb skyDeep = hex(0x1c2f5a);  // dusk blues of the screens
constexpr Rgb skyMid = hex(0x2f4f8a);
constexpr Rgb skyLight = hex(0x6f9ad8);
constexpr Rgb sand = hex(0xc8a070);
constexpr Rgb grass = hex(0x4a7a40);
}  // namespace palette

}  // namespace toolkit::colour
