/*
 * Unpacks 24-bit colour numbers into cairo's 0 to 1 channels, names the results as compile-time
 * constants, and blends, scales or sets such colours as a cairo source.
 */
#pragma once
// The colours of the art direction (docs/art.md), as cairo-ready RGB triples.
#include <cairo.h>

namespace artplay {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Dividing by 255.0 makes 0xFF exactly 1.0: hex(0xff8030) gives 1.0, 0.502 and 0.188. Bits above
// the low 24 are ignored.
constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two colours.
inline Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Channels are not clamped either, so a k above 1 can push them over 1.
inline Rgb scaled(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

inline void setColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace pal {
constexpr Rgb outline = hex(0x0b1020);
constexpr Rgb shadow = hex(0x1a2238);
constexpr Rgb metalDark = hex(0x3a4660);
constexpr Rgb metal = hex(0x66758f);
constexpr Rgb metalLight = hex(0xa8b4c8);
constexpr Rgb white = hex(0xe8eef6);
constexpr Rgb cyan = hex(0x38e0ff);
constexpr Rgb orange = hex(0xff9a3c);
constexpr Rgb red = hex(0xff4a4a);
constexpr Rgb magenta = hex(0xe04aff);
constexpr Rgb yellow = hex(0xffd84a);
constexpr Rgb green = hex(0x6aff7a);
constexpr Rgb fireWhite = hex(0xfff6c0);
constexpr Rgb fireYellow = hex(0xffd060);
constexpr Rgb fireOrange = hex(0xff8030);
constexpr Rgb fireRed = hex(0xc03018);
constexpr Rgb smokeDark = hex(0x504a48);
constexpr Rgb smokeLight = hex(0x8a8480);
constexpr Rgb skyDeep = hex(0x1c2f5a);
constexpr Rgb skyLight = hex(0x6f9ad8);
constexpr Rgb sand = hex(0xc8a070);
constexpr Rgb grass = hex(0x4a7a40);
}  // namespace pal

}  // namespace artplay
