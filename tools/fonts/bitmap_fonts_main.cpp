// font_bitmaps <data tree>
// Writes the two 8x8 bitmap fonts, img/font0.png (console) and img/font1.png (main): a
// 16 by 16 grid of cells, character code = row x 16 + column, white glyphs on transparency.
#include <cstdio>
#include <string>
#include <vector>

#include "glyph_table.h"
#include "toolkit/contact_sheet.h"
#include "toolkit/png_out.h"

namespace {

constexpr int kCell = 8;
constexpr int kGrid = 16;

// False (naming the glyph) when a row is not eight of '#' and '.', or a code comes twice.
bool drawFont(const char* asset, const fonts::GlyphBitmap* glyphs, std::size_t count,
              toolkit::Image& image, std::vector<toolkit::LabelledRect>& cells) {
  image = toolkit::Image(kCell * kGrid, kCell * kGrid);
  // Clear texels carry white too, so a filtered edge never darkens.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  bool seen[256] = {};
  for (std::size_t g = 0; g < count; ++g) {
    const fonts::GlyphBitmap& glyph = glyphs[g];
    if (seen[glyph.code]) {
      std::fprintf(stderr, "%s: glyph 0x%02X is defined twice\n", asset, glyph.code);
      return false;
    }
    seen[glyph.code] = true;
    const int cx = (glyph.code % kGrid) * kCell, cy = (glyph.code / kGrid) * kCell;
    for (int row = 0; row < kCell; ++row) {
      const std::string bits = glyph.rows[row] != nullptr ? glyph.rows[row] : "";
      if (bits.size() != kCell || bits.find_first_not_of("#.") != std::string::npos) {
        std::fprintf(stderr, "%s: glyph 0x%02X row %d is not eight of '#' and '.'\n", asset, glyph.code, row);
        return false;
      }
      for (int col = 0; col < kCell; ++col) {
        if (bits[col] == '#') image.rgba[((static_cast<std::size_t>(cy + row)) * image.width + cx + col) * 4 + 3] = 255;
      }
    }
    char label[8];
    std::snprintf(label, sizeof label, "%02X", glyph.code);
    cells.push_back({cx, cy, kCell, kCell, label});
  }
  return true;
}

bool writeFont(const std::string& tree, const char* asset, const char* preview,
               const fonts::GlyphBitmap* glyphs, std::size_t count) {
  toolkit::Image image;
  std::vector<toolkit::LabelledRect> cells;
  if (!drawFont(asset, glyphs, count, image, cells)) return false;
  if (!toolkit::writePng(tree + "/" + asset, image)) return false;
  if (!toolkit::writeContactSheet(preview, image, cells)) {
    std::fprintf(stderr, "%s: the contact sheet could not be written\n", asset);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_bitmaps <data tree>\n");
    return 2;
  }
  const std::string tree = argv[1];
  if (!writeFont(tree, "img/font0.png", "font0", fonts::kConsoleGlyphs, fonts::kConsoleGlyphCount) ||
      !writeFont(tree, "img/font1.png", "font1", fonts::kArcadeGlyphs, fonts::kArcadeGlyphCount)) {
    return 1;
  }
  return 0;
}
