#pragma once
// Rasterises a set of characters from an outline font with FreeType into one atlas image and
// the glyph records of its LFD table (docs/formats/lfd.md).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "formats/lfd.h"
#include "toolkit/png_out.h"

namespace fonts {

struct AtlasGlyph {
  std::uint32_t codePoint = 0;
  int x = 0, y = 0, w = 0, h = 0;  // rectangle in the atlas, texels
  int offsetX = 0, offsetY = 0;    // pen to left edge; line top to top edge
  int advance = 0;                 // texels
};

struct AtlasLayout {
  int pixelSize = 22;   // em size in texels (output pixels)
  int lineHeight = 28;  // texels from one line's top to the next
  int baseline = 22;    // texels from the line top to the baseline
  int extraAdvance = 6; // added to every advance (see docs/content.md: letter spacing)
  int atlasWidth = 2048;
  int padding = 2;      // clear texels between glyphs, so filtering never picks up a neighbour
};

struct Atlas {
  toolkit::Image image;
  std::vector<AtlasGlyph> glyphs;  // sorted by code point
  std::vector<std::uint32_t> missing;  // wanted characters the font has no glyph for
};

// False with `error` when the font cannot be opened or a glyph does not fit the layout.
bool buildAtlas(const std::string& fontPath, const std::set<std::uint32_t>& wanted, const AtlasLayout& layout,
                Atlas& out, std::string& error);

// The LFD table of the atlas (scale 2: texels are output pixels at the 2x scale), for
// formats::lfd::write.
formats::lfd::Table lfdTable(const Atlas& atlas, const AtlasLayout& layout);

}  // namespace fonts
