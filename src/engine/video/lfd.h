#pragma once
// The LFD glyph table of a font sprite (docs/formats/lfd.md). Engine-internal.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

struct LfdGlyph {
  std::uint32_t codePoint = 0;
  std::uint16_t x = 0, y = 0, w = 0, h = 0;
  std::int8_t offsetX = 0, offsetY = 0;
  std::uint16_t advance = 0;
};

struct LfdTable {
  int scale = 1;       // texels per virtual pixel
  int lineHeight = 0;  // texels
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<LfdGlyph> glyphs;  // sorted by code point
  // The glyph of a code point, or null.
  const LfdGlyph* find(std::uint32_t codePoint) const;
};

// False (and `out` untouched) for a damaged table; never reads outside [data, data + size).
bool parseLfd(const std::uint8_t* data, std::size_t size, LfdTable& out);

}  // namespace engine::detail
