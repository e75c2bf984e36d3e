// The LFD glyph table: a 16-byte header and 16-byte glyph records, little-endian, checked
// completely before anything is kept.
#include "formats/lfd.h"

#include <algorithm>
#include <cstring>

#include "formats/little_endian.h"

namespace formats::lfd {
namespace {

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kRecordBytes = 16;

// The checks every table passes, shared by the reader and the writer.
bool validGlyph(const Table& table, const Glyph& g, const Glyph* previous) {
  if (g.codePoint > kMaxCodePoint) return false;
  // Strictly greater, so a repeated code point is refused as well; the binary search in find()
  // relies on this order.
  if (previous != nullptr && g.codePoint <= previous->codePoint) return false;
  // The sums are made in int, where two 16-bit values cannot wrap. A rectangle may end exactly at
  // the edge: with an atlas 256 wide, x 240 and w 16 pass, w 17 fails.
  return int(g.x) + int(g.w) <= table.atlasWidth && int(g.y) + int(g.h) <= table.atlasHeight;
}

bool fits16(int v) { return v >= 0 && v <= 0xFFFF; }

}  // namespace

const Glyph* Table::find(std::uint32_t codePoint) const {
  // Finds the first glyph whose code point is not below the one asked for, which may be the next
  // higher one or the end; the test below tells those from a match. The pointer returned points
  // into glyphs and lasts only until that vector changes.
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codePoint,
                             [](const Glyph& g, std::uint32_t cp) { return g.codePoint < cp; });
  return it != glyphs.end() && it->codePoint == codePoint ? &*it : nullptr;
}

bool read(const std::uint8_t* data, std::size_t size, Table& out) {
  // The size test stands before the compare and the header reads, which touch the first 16 bytes.
  if (!data || size < kHeaderBytes || std::memcmp(data, "LFD1", 4) != 0) return false;
  Table table;
  table.scale = le::get16(data + 4);
  table.lineHeight = le::get16(data + 6);
  table.atlasWidth = le::get16(data + 8);
  table.atlasHeight = le::get16(data + 10);
  const std::uint32_t count = le::get32(data + 12);
  // A count of zero is accepted: the table is then the bare 16-byte header.
  if (table.scale == 0 || count > kMaxGlyphs) return false;
  // The count is checked first, so this product cannot overflow.
  if (size != kHeaderBytes + kRecordBytes * static_cast<std::size_t>(count)) return false;
  table.glyphs.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* r = data + kHeaderBytes + kRecordBytes * i;
    Glyph g;
    g.codePoint = le::get32(r);
    g.x = le::get16(r + 4);
    g.y = le::get16(r + 6);
    g.w = le::get16(r + 8);
    g.h = le::get16(r + 10);
    // The offsets are signed bytes: 0xFF reads as -1.
    g.offsetX = static_cast<std::int8_t>(r[12]);
    g.offsetY = static_cast<std::int8_t>(r[13]);
    g.advance = le::get16(r + 14);
    // The glyph is compared with the last one kept, so it has to be checked before it is appended.
    if (!validGlyph(table, g, table.glyphs.empty() ? nullptr : &table.glyphs.back())) return false;
    table.glyphs.push_back(g);
  }
  // Reached only when every record has passed, which is what leaves `out` alone on failure.
  out = std::move(table);
  return true;
}

bool write(const Table& table, std::vector<std::uint8_t>& out) {
  // Scale alone has a lower limit of 1, because read() refuses a zero there; the other fields may
  // be 0.
  if (table.scale < 1 || !fits16(table.scale) || !fits16(table.lineHeight) || !fits16(table.atlasWidth) ||
      !fits16(table.atlasHeight) || table.glyphs.size() > kMaxGlyphs) {
    return false;
  }
  // Built apart from `out`, since a bad glyph can still end the loop halfway.
  std::vector<std::uint8_t> bytes = {'L', 'F', 'D', '1'};
  bytes.reserve(kHeaderBytes + kRecordBytes * table.glyphs.size());
  le::put16(bytes, static_cast<std::uint16_t>(table.scale));
  le::put16(bytes, static_cast<std::uint16_t>(table.lineHeight));
  le::put16(bytes, static_cast<std::uint16_t>(table.atlasWidth));
  le::put16(bytes, static_cast<std::uint16_t>(table.atlasHeight));
  le::put32(bytes, static_cast<std::uint32_t>(table.glyphs.size()));
  for (std::size_t i = 0; i < table.glyphs.size(); ++i) {
    const Glyph& g = table.glyphs[i];
    if (!validGlyph(table, g, i > 0 ? &table.glyphs[i - 1] : nullptr)) return false;
    le::put32(bytes, g.codePoint);
    le::put16(bytes, g.x);
    le::put16(bytes, g.y);
    le::put16(bytes, g.w);
    le::put16(bytes, g.h);
    bytes.push_back(static_cast<std::uint8_t>(g.offsetX));
    bytes.push_back(static_cast<std::uint8_t>(g.offsetY));
    le::put16(bytes, g.advance);
  }
  out = std::move(bytes);
  return true;
}

}  // namespace formats::lfd
