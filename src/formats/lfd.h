#pragma once
// The LFD glyph table of a font sprite (docs/formats/lfd.md): its one reader, used by the
// engine's fonts, and its one writer, used by the font generator.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats::lfd {

inline constexpr std::uint32_t kMaxGlyphs = 65536;
inline constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

struct Glyph {
  std::uint32_t codePoint = 0;
  std::uint16_t x = 0, y = 0, w = 0, h = 0;
  std::int8_t offsetX = 0, offsetY = 0;
  std::uint16_t advance = 0;
};

struct Table {
  int scale = 1;       // texels per virtual pixel
  int lineHeight = 0;  // texels
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<Glyph> glyphs;  // sorted by code point
  // The glyph of a code point, or null.
  const Glyph* find(std::uint32_t codePoint) const;
};

// False (and `out` untouched) for a damaged table; never reads outside [data, data + size).
bool read(const std::uint8_t* data, std::size_t size, Table& out);

// The bytes of a table; false (and `out` untouched) when read() would refuse them: a field
// outside its 16 bits, unsorted or out-of-range code points, a rectangle outside the atlas.
bool write(const Table& table, std::vector<std::uint8_t>& out);

}  // namespace formats::lfd
