// The LFD glyph table (docs/formats/lfd.md): a 16-byte header and 16-byte glyph records,
// little-endian, checked completely before anything is kept.
#include "engine/video/lfd.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {
namespace {

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kRecordBytes = 16;
constexpr std::uint32_t kMaxGlyphs = 65536;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// Both readers join single bytes, so neither the alignment of the data nor the machine's byte
// order matters.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// Binary search, which relies on the strictly ascending code points that parseLfd enforces. The
// result points into `glyphs` and is good only until that vector changes.
const LfdGlyph* LfdTable::find(std::uint32_t codePoint) const {
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codePoint,
                             [](const LfdGlyph& g, std::uint32_t cp) { return g.codePoint < cp; });
  return it != glyphs.end() && it->codePoint == codePoint ? &*it : nullptr;
}

bool parseLfd(const std::uint8_t* data, std::size_t size, LfdTable& out) {
  if (!data || size < kHeaderBytes || std::memcmp(data, "LFD1", 4) != 0) return false;
  LfdTable table;
  table.scale = u16(data + 4);
  table.lineHeight = u16(data + 6);
  table.atlasWidth = u16(data + 8);
  table.atlasHeight = u16(data + 10);
  const std::uint32_t count = u32(data + 12);
  // The size must match exactly: 3 glyphs need 16 + 3 * 16 = 64 bytes, so no record read below can
  // pass the end.
  if (table.scale == 0 || count > kMaxGlyphs) return false;
  // The count is checked first, so this product cannot overflow.
  if (size != kHeaderBytes + kRecordBytes * static_cast<std::size_t>(count)) return false;
  table.glyphs.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* r = data + kHeaderBytes + kRecordBytes * i;
    LfdGlyph g;
    g.codePoint = u32(r);
    g.x = u16(r + 4);
    g.y = u16(r + 6);
    g.w = u16(r + 8);
    g.h = u16(r + 10);
    // The offsets are signed: a byte of 0xFE means -2.
    g.offsetX = static_cast<std::int8_t>(r[12]);
    g.offsetY = static_cast<std::int8_t>(r[13]);
    g.advance = u16(r + 14);
    if (g.codePoint > kMaxCodePoint) return false;
    // Equal code points are refused along with descending ones, as find needs one glyph for each.
    if (!table.glyphs.empty() && g.codePoint <= table.glyphs.back().codePoint) return false;
    // A glyph may touch the atlas edge: x 250 with w 6 fits a width of 256, w 7 does not.
    if (int(g.x) + int(g.w) > table.atlasWidth || int(g.y) + int(g.h) > table.atlasHeight) return false;
    table.glyphs.push_back(g);
  }
  out = std::move(table);
  return true;
}

}  // namespace engine::detail
