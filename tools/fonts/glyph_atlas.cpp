/*
 * Turns a set of code points into a packed glyph image and the records that locate the glyphs in
 * it. FreeType renders the characters one at a time into private copies, the copies are then
 * placed on shelves, and the image is created once its height is known. The second function
 * converts the finished atlas into the file format's table, and relies on the range checks made
 * while the atlas was built. Both must be given the same layout, since the baseline and spacing
 * are already worked into the glyph records.
 */
#include "glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace fonts {
namespace {

// Owns the FreeType handles so that the early returns in buildAtlas release them. The face goes
// first, because closing the library also destroys its faces. The null tests cover an opening that
// failed halfway.
struct Library {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face != nullptr) FT_Done_Face(face);
    if (lib != nullptr) FT_Done_FreeType(lib);
  }
};

// A rendered glyph waiting for its place. The pixels are copied because FreeType reuses the face's
// glyph slot at the next load.
struct Bitmap {
  AtlasGlyph glyph;
  std::vector<std::uint8_t> coverage;  // w x h
};

std::string hex(std::uint32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", cp);
  return buffer;
}

}  // namespace

bool buildAtlas(const std::string& fontPath, const std::set<std::uint32_t>& wanted, const AtlasLayout& layout,
                Atlas& out, std::string& error) {
  Library ft;
  if (FT_Init_FreeType(&ft.lib) != 0 || FT_New_Face(ft.lib, fontPath.c_str(), 0, &ft.face) != 0) {
    error = fontPath + ": FreeType cannot open it";
    return false;
  }
  if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(layout.pixelSize)) != 0) {
    error = fontPath + ": cannot be set to " + std::to_string(layout.pixelSize) + " px";
    return false;
  }

  Atlas atlas;
  std::vector<Bitmap> bitmaps;
  for (std::uint32_t cp : wanted) {  // a std::set is in code point order
    const FT_UInt index = FT_Get_Char_Index(ft.face, cp);
    // Index 0 is the font's "no such glyph" entry. The character is listed as missing and the
    // build goes on, leaving it to the caller to decide whether that matters.
    if (index == 0) {
      atlas.missing.push_back(cp);
      continue;
    }
    // Hinted, anti-aliased outlines rendered at the output size: one texel is one pixel of
    // the 640x480 screen, so the glyphs stay sharp at the 2x scale.
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      error = fontPath + ": glyph " + hex(cp) + " cannot be rendered";
      return false;
    }
    const FT_GlyphSlot slot = ft.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Bitmap b;
    b.glyph.codePoint = cp;
    b.glyph.w = static_cast<int>(bm.width);
    b.glyph.h = static_cast<int>(bm.rows);
    b.glyph.offsetX = slot->bitmap_left;
    // FreeType measures bitmap_top upwards from the baseline, while the record counts down from
    // the line top: with baseline 22 and a top of 18 the glyph starts 4 texels down.
    b.glyph.offsetY = layout.baseline - slot->bitmap_top;
    // FreeType gives the advance in 1/64 pixel, and adding 32 rounds to the nearest: 1408 becomes
    // 22, and the default extra 6 makes 28.
    b.glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + layout.extraAdvance;
    if (b.glyph.w > 0 && bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
      error = fontPath + ": glyph " + hex(cp) + " is not a grey bitmap";
      return false;
    }
    // lfdTable narrows these values with plain casts, so a value out of range has to be refused
    // here. An offset of 127 passes and 128 does not.
    if (b.glyph.offsetX < -128 || b.glyph.offsetX > 127 || b.glyph.offsetY < -128 || b.glyph.offsetY > 127 ||
        b.glyph.advance > 0xFFFF || b.glyph.w > layout.atlasWidth) {
      error = fontPath + ": glyph " + hex(cp) + " does not fit the LFD record";
      return false;
    }
    b.coverage.resize(static_cast<std::size_t>(b.glyph.w) * b.glyph.h);
    for (int y = 0; y < b.glyph.h; ++y) {
      // Rows are pitch bytes apart, which can be more than the width, so they are copied singly
      // into a tightly packed buffer.
      const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      std::copy(row, row + b.glyph.w, b.coverage.begin() + static_cast<std::ptrdiff_t>(y) * b.glyph.w);
    }
    bitmaps.push_back(std::move(b));
  }

  // Shelves in code point order: neighbours in the atlas are neighbours in the tables.
  int penX = layout.padding, penY = layout.padding, shelf = 0;
  for (Bitmap& b : bitmaps) {
    // A blank glyph takes no atlas space but keeps its record, since its advance still has to move
    // the pen.
    if (b.glyph.w == 0 || b.glyph.h == 0) {
      b.glyph.x = b.glyph.y = b.glyph.w = b.glyph.h = 0;  // blank (a space): nothing to draw
      continue;
    }
    // The right-hand padding counts too: at width 2048 and padding 2, a glyph 20 wide still fits
    // at x = 2026 but not at 2027.
    if (penX + b.glyph.w + layout.padding > layout.atlasWidth) {
      penX = layout.padding;
      penY += shelf + layout.padding;
      shelf = 0;
    }
    b.glyph.x = penX;
    b.glyph.y = penY;
    penX += b.glyph.w + layout.padding;
    shelf = std::max(shelf, b.glyph.h);
  }
  // Rounds up to a multiple of 16: penY 2, shelf 20 and padding 2 make 24, which becomes 32.
  const int height = ((penY + shelf + layout.padding + 15) / 16) * 16;
  if (height > 0xFFFF) {
    error = "the atlas would be taller than 65535 texels";
    return false;
  }
  atlas.image = toolkit::Image(layout.atlasWidth, height);
  for (std::size_t i = 0; i < atlas.image.rgba.size(); i += 4) {
    atlas.image.rgba[i] = atlas.image.rgba[i + 1] = atlas.image.rgba[i + 2] = 255;  // white, coverage in alpha
  }
  for (const Bitmap& b : bitmaps) {
    for (int y = 0; y < b.glyph.h; ++y) {
      for (int x = 0; x < b.glyph.w; ++x) {
        atlas.image.rgba[((static_cast<std::size_t>(b.glyph.y + y)) * atlas.image.width + b.glyph.x + x) * 4 + 3] =
            b.coverage[static_cast<std::size_t>(y) * b.glyph.w + x];
      }
    }
    atlas.glyphs.push_back(b.glyph);
  }
  // The caller's atlas is replaced only on success; a failed build leaves it as it was.
  out = std::move(atlas);
  return true;
}

formats::lfd::Table lfdTable(const Atlas& atlas, const AtlasLayout& layout) {
  formats::lfd::Table table;
  table.scale = 2;  // texels per virtual pixel
  table.lineHeight = layout.lineHeight;
  table.atlasWidth = atlas.image.width;
  table.atlasHeight = atlas.image.height;
  for (const AtlasGlyph& g : atlas.glyphs) {
    // buildAtlas keeps every field inside its record field (offsets in 8 bits, the rest in 16).
    formats::lfd::Glyph r;
    r.codePoint = g.codePoint;
    r.x = static_cast<std::uint16_t>(g.x);
    r.y = static_cast<std::uint16_t>(g.y);
    r.w = static_cast<std::uint16_t>(g.w);
    r.h = static_cast<std::uint16_t>(g.h);
    r.offsetX = static_cast<std::int8_t>(g.offsetX);
    r.offsetY = static_cast<std::int8_t>(g.offsetY);
    r.advance = static_cast<std::uint16_t>(g.advance);
    table.glyphs.push_back(r);
  }
  return table;
}

}  // namespace fonts
