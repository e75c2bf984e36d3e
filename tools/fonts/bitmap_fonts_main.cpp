// font_bitmaps <data tree>
// Writes the two 8x8 bitmap fonts, img/font0.png (console) and img/font1.png (main): a
// 16 by 16 grid of cells, character code = row x 16 + column, white glyphs on transparency.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/shipped_files.h"
#include "glyph_table.h"
#include "toolkit/contact_sheet.h"
#include "toolkit/png_out.h"

namespace {

// A cell is 8 texels and the grid is 16 cells a side, so both font images come out 128 by 128. The
// drawing and the sampling below share these two constants and so agree on where a code's cell
// lies.
constexpr int kCell = 8;
constexpr int kGrid = 16;

// False (naming the glyph) when a row is not eight of '#' and '.', or a code comes twice.
bool drawFont(const char* asset, const fonts::GlyphBitmap* glyphs, std::size_t count,
              toolkit::Image& image, std::vector<toolkit::LabelledRect>& cells) {
  image = toolkit::Image(kCell * kGrid, kCell * kGrid);
  // Clear texels carry white too, so a filtered edge never darkens.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  // Indexed by the unsigned char code, so 256 entries cover the whole range without a bounds
  // check.
  bool seen[256] = {};
  for (std::size_t g = 0; g < count; ++g) {
    const fonts::GlyphBitmap& glyph = glyphs[g];
    if (seen[glyph.code]) {
      std::fprintf(stderr, "%s: glyph 0x%02X is defined twice\n", asset, glyph.code);
      return false;
    }
    seen[glyph.code] = true;
    // Low four bits choose the column, high four the row: code 0x41 (65) gives column 1, row 4, so
    // its cell starts at texel (8, 32).
    const int cx = (glyph.code % kGrid) * kCell, cy = (glyph.code / kGrid) * kCell;
    for (int row = 0; row < kCell; ++row) {
      // A std::string must not be built from a null pointer, so a missing row becomes an empty one
      // and is refused by the length test just below.
      const std::string bits = glyph.rows[row] != nullptr ? glyph.rows[row] : "";
      if (bits.size() != kCell || bits.find_first_not_of("#.") != std::string::npos) {
        std::fprintf(stderr, "%s: glyph 0x%02X row %d is not eight of '#' and '.'\n", asset, glyph.code, row);
        return false;
      }
      for (int col = 0; col < kCell; ++col) {
        // Only the alpha byte (offset 3 of the texel) is set, because the colour bytes were
        // already filled with white; '.' leaves alpha as it was.
        if (bits[col] == '#') image.rgba[((static_cast<std::size_t>(cy + row)) * image.width + cx + col) * 4 + 3] = 255;
      }
    }
    char label[8];
    std::snprintf(label, sizeof label, "%02X", glyph.code);
    cells.push_back({cx, cy, kCell, kCell, label});
  }
  return true;
}

// Draws one font, writes it under the tree and then its contact sheet, stopping at the first
// failure. The image is handed back through the reference because main needs the pixels again for
// the samples.
bool writeFont(const std::string& tree, const char* asset, const char* preview,
               const fonts::GlyphBitmap* glyphs, std::size_t count, toolkit::Image& image) {
  std::vector<toolkit::LabelledRect> cells;
  if (!drawFont(asset, glyphs, count, image, cells)) return false;
  if (!toolkit::writePng(tree + "/" + asset, image)) return false;
  if (!toolkit::writeContactSheet(preview, image, cells)) {
    std::fprintf(stderr, "%s: the contact sheet could not be written\n", asset);
    return false;
  }
  return true;
}

// Queues text the way the game's drawText does: one 8x8 cell per byte, tinted (ARGB).
void drawText(toolkit::Image& screen, const toolkit::Image& font, const std::string& text, int x, int y,
              std::uint32_t argb) {
  // The unsigned type matters for codes above 0x7F: 0xB1 must read as 177, giving column 1 and row
  // 11. As a negative char it would index outside the font.
  for (unsigned char c : text) {
    const int sx = (c % kGrid) * kCell, sy = (c / kGrid) * kCell;
    for (int row = 0; row < kCell; ++row) {
      for (int col = 0; col < kCell; ++col) {
        const int dx = x + col, dy = y + row;
        // Pixels off the screen are skipped one by one, so text may hang over an edge.
        if (dx < 0 || dy < 0 || dx >= screen.width || dy >= screen.height) continue;
        // Glyph coverage is scaled by the tint's alpha: a lit texel (255) under 0x80FFFFFF gives
        // 255 x 128 / 255 = 128, about half strength.
        const unsigned a = font.rgba[((static_cast<std::size_t>(sy + row)) * font.width + sx + col) * 4 + 3] *
                           (argb >> 24) / 255;
        std::uint8_t* p = &screen.rgba[(static_cast<std::size_t>(dy) * screen.width + dx) * 4];
        const unsigned tint[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
        // Blends the tint over what is there, leaving the screen's own alpha alone. With a = 128,
        // white over 28 gives (255 x 128 + 28 x 127) / 255 = 141.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((tint[k] * a + p[k] * (255 - a)) / 255);
      }
    }
    x += kCell;
  }
}

// A mock of the screens that use the fonts, at the virtual 320x240 and at the 2x output.
bool writeSamples(const toolkit::Image& console, const toolkit::Image& main) {
  // Having no preview directory counts as success, so the fonts can be built without previews.
  if (toolkit::previewDirectory().empty()) return true;
  toolkit::Image screen(320, 240);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      std::uint8_t* p = &screen.rgba[(static_cast<std::size_t>(y) * 320 + x) * 4];
      // Dusk sky on the right half (the play field), black console on the left.
      const bool sky = x >= 160;
      // The divisors keep the gradient inside a byte: at y = 239 the sky reaches 87, 126 and 209.
      p[0] = sky ? static_cast<std::uint8_t>(28 + y / 4) : 0;
      p[1] = sky ? static_cast<std::uint8_t>(47 + y / 3) : 0;
      p[2] = sky ? static_cast<std::uint8_t>(90 + y / 2) : 0;
      p[3] = 255;
    }
  }
  drawText(screen, console, "VORTELAN VER.KRV27", 8, 8, 0xFF00FFFF);
  drawText(screen, console, "ROM:", 8, 32, 0xFFFFFFFF);
  // A call has one tint, so the green word is a separate call. The four characters before it end
  // at 8 + 4 x 8 = 40, and one blank cell brings the pen to 48.
  drawText(screen, console, "OK", 48, 32, 0xFF00FF00);
  drawText(screen, console, "RAM: 31744KB OK", 8, 48, 0xFFFFFFFF);
  drawText(screen, console, "No Plugin Found.", 8, 64, 0xFFFF0000);
  drawText(screen, console, "abcdefghijklm", 8, 88, 0xFFFFFFFF);
  drawText(screen, console, "nopqrstuvwxyz", 8, 96, 0xFFFFFFFF);
  drawText(screen, console, "0123456789!?#%&", 8, 104, 0xFFFFFFFF);
  drawText(screen, console, "\xB1 Track 1 / Sound", 8, 224, 0xFFFFFFFF);
  drawText(screen, main, "SCORE", 168, 16, 0xFF80C0FF);
  drawText(screen, main, "    123450", 168, 26, 0xFFFFFFA0);
  drawText(screen, main, "START", 200, 100, 0xFFFFFFFF);
  drawText(screen, main, "STAGE   < 1 >", 200, 112, 0xFFFFFFFF);
  drawText(screen, main, "OPTIONS", 200, 124, 0xFFFFFFFF);
  drawText(screen, main, "EXTRA MENU", 200, 136, 0x80FFFFFF);
  drawText(screen, main, "Stage 18 Clear!", 168, 160, 0xFFFFD84A);
  drawText(screen, main, "x3 MISSILE 05", 168, 176, 0xFF38E0FF);
  drawText(screen, main, "(c) VORTELAN", 168, 224, 0xFFFF4A4A);
  toolkit::Image doubled(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Halving both coordinates repeats a source pixel over a 2 by 2 block, which keeps the edges
      // hard, with no filtering.
      const std::uint8_t* p = &screen.rgba[(static_cast<std::size_t>(y / 2) * 320 + x / 2) * 4];
      std::copy(p, p + 4, &doubled.rgba[(static_cast<std::size_t>(y) * 640 + x) * 4]);
    }
  }
  const std::string dir = toolkit::previewDirectory();
  return toolkit::writePng(dir + "/fonts_1x.png", screen) && toolkit::writePng(dir + "/fonts_2x.png", doubled);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_bitmaps <data tree>\n");
    return 2;
  }
  const std::string tree = argv[1];
  toolkit::Image console, main;
  // The fonts are written in order and the second is not attempted once the first fails. Both
  // images must be filled before writeSamples reads them.
  if (!writeFont(tree, formats::shipped("img/font0.png"), "font0", fonts::kConsoleGlyphs, fonts::kConsoleGlyphCount, console) ||
      !writeFont(tree, formats::shipped("img/font1.png"), "font1", fonts::kArcadeGlyphs, fonts::kArcadeGlyphCount, main)) {
    return 1;
  }
  if (!writeSamples(console, main)) {
    std::fprintf(stderr, "img/font0.png: the sample preview could not be written\n");
    return 1;
  }
  return 0;
}
