#pragma once
// The two 8x8 bitmap fonts, designed pixel by pixel: each glyph is eight rows of eight
// characters, '#' a lit pixel and '.' a clear one, top row first.
#include <cstddef>

namespace fonts {

struct GlyphBitmap {
  unsigned char code;
  const char* rows[8];
};

// The console font (img/font0.png): a thin, clean terminal face for the boot screen, the
// diagnostics menu and the now-playing caption; 0xB1 is the music note of the caption.
extern const GlyphBitmap kConsoleGlyphs[];
extern const std::size_t kConsoleGlyphCount;

// The main font (img/font1.png): a bold arcade face with two-pixel stems for the title,
// menus, banners and the head-up display.
extern const GlyphBitmap kArcadeGlyphs[];
extern const std::size_t kArcadeGlyphCount;

}  // namespace fonts
