// The LFD glyph table: a good table reads field by field and finds every glyph by code
// point; every kind of damage is refused and leaves the caller's table untouched; the
// writer gives back the bytes it read and refuses a table the reader would refuse.
#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "formats/lfd.h"

namespace {

using LfdGlyph = formats::lfd::Glyph;
using LfdTable = formats::lfd::Table;

// A false return must leave out as it was; the damage test below checks this by loading a good
// table first.
bool parseLfd(const std::uint8_t* data, std::size_t size, LfdTable& out) { return formats::lfd::read(data, size, out); }

// One glyph as it lies in the file: 4 + 4 * 2 + 2 * 1 + 2 = 16 bytes. It is separate from the
// library's Glyph and can hold values that the reader refuses.
struct Record {
  std::uint32_t codePoint;
  std::uint16_t x, y, w, h;
  std::int8_t offsetX, offsetY;
  std::uint16_t advance;
};

struct Table {
  std::uint16_t scale = 2, lineHeight = 32, atlasWidth = 64, atlasHeight = 32;
  std::vector<Record> records;
};

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// The count is a parameter of its own, so that a header can claim more glyphs than follow. Header
// and record take 16 bytes each, which makes the good table 16 + 3 * 16 = 64 bytes long. Writing
// field by field, low byte first, keeps struct padding and host byte order out of the file.
std::vector<std::uint8_t> bytes(const Table& t, std::uint32_t count) {
  std::vector<std::uint8_t> b{'L', 'F', 'D', '1'};
  put16(b, t.scale);
  put16(b, t.lineHeight);
  put16(b, t.atlasWidth);
  put16(b, t.atlasHeight);
  put32(b, count);
  for (const Record& r : t.records) {
    put32(b, r.codePoint);
    put16(b, r.x);
    put16(b, r.y);
    put16(b, r.w);
    put16(b, r.h);
    // The cast keeps the bits of a signed offset: -1 is stored as 0xFF.
    b.push_back(std::uint8_t(r.offsetX));
    b.push_back(std::uint8_t(r.offsetY));
    put16(b, r.advance);
  }
  return b;
}
std::vector<std::uint8_t> bytes(const Table& t) { return bytes(t, std::uint32_t(t.records.size())); }

Table goodTable() {
  Table t;
  // The code points ascend and the rectangles lie side by side: x runs from 0 to 16, 16 to 46 and
  // 46 to 64. The last one ends exactly at the atlas width and is as high as the atlas, so a shift
  // by one pixel puts it outside.
  t.records = {{0x41, 0, 0, 16, 24, 1, 4, 18}, {0x3042, 16, 0, 30, 30, -1, -2, 32}, {0x65E5, 46, 0, 18, 32, 0, 0, 32}};
  return t;
}

TEST(Lfd, AGoodTableIsReadFieldByFieldAndFoundByCodePoint) {
  LfdTable table;
  const auto b = bytes(goodTable());
  ASSERT_TRUE(parseLfd(b.data(), b.size(), table));
  EXPECT_EQ(table.scale, 2);
  EXPECT_EQ(table.lineHeight, 32);
  EXPECT_EQ(table.atlasWidth, 64);
  EXPECT_EQ(table.atlasHeight, 32);
  ASSERT_EQ(table.glyphs.size(), 3u);

  const LfdGlyph* a = table.find(0x3042);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->x, 16);
  EXPECT_EQ(a->w, 30);
  EXPECT_EQ(a->h, 30);
  EXPECT_EQ(a->offsetX, -1);  // signed offsets
  EXPECT_EQ(a->offsetY, -2);
  EXPECT_EQ(a->advance, 32);
  for (std::uint32_t cp : {0x41u, 0x3042u, 0x65E5u}) EXPECT_EQ(table.find(cp)->codePoint, cp);
  // Before the first, between two and after the last.
  for (std::uint32_t cp : {0x0u, 0x40u, 0x42u, 0x3041u, 0x65E6u, 0xFFFFFFFFu}) EXPECT_EQ(table.find(cp), nullptr);
}

TEST(Lfd, ATableWithoutGlyphsFindsNothing) {
  Table t;
  t.records.clear();
  LfdTable table;
  const auto b = bytes(t);
  ASSERT_TRUE(parseLfd(b.data(), b.size(), table));
  EXPECT_EQ(table.find(0x41), nullptr);
}

TEST(Lfd, GlyphsTouchingTheAtlasEdgesAreInside) {
  Table t = goodTable();
  // An empty rectangle is allowed, as is one that fills the whole atlas. The last one is the
  // corner pixel: 63 + 1 = 64 and 31 + 1 = 32, so the far edge may equal the atlas size. It also
  // overlaps the second glyph, which is no reason to refuse.
  t.records = {{0x20, 0, 0, 0, 0, 0, 0, 8}, {0x41, 0, 0, 64, 32, 0, 0, 16}, {0x42, 63, 31, 1, 1, 0, 0, 16}};
  LfdTable table;
  const auto b = bytes(t);
  EXPECT_TRUE(parseLfd(b.data(), b.size(), table));
}

// The name goes into the failure trace, and make builds the complete file.
struct Damage {
  const char* what;
  std::function<std::vector<std::uint8_t>()> make;
};

TEST(Lfd, EveryDamagedTableIsRefusedAndLeavesTheOldOneAlone) {
  // The size cases surround the good 64 bytes: 15 is one less than a header, 63 and 65 miss by
  // one, and a count of 4 would need 80. For the count 0xFFFFFFFF, 16 + 16 * count wraps to 0 in
  // 32 bits, so a reader that computed the size that way would think the file long enough.
  const std::vector<Damage> damages = {
      {"bad magic", [] { auto b = bytes(goodTable()); b[3] = '2'; return b; }},
      {"shorter than a header", [] { auto b = bytes(goodTable()); b.resize(15); return b; }},
      {"truncated in the last record", [] { auto b = bytes(goodTable()); b.pop_back(); return b; }},
      {"a byte too many", [] { auto b = bytes(goodTable()); b.push_back(0); return b; }},
      {"count larger than the records", [] { return bytes(goodTable(), 4); }},
      {"count beyond any size", [] { return bytes(goodTable(), 0xFFFFFFFFu); }},
      {"count over 65536 with the size to match", [] {
         Table t = goodTable();
         t.records.clear();
         // The rest of the table is in order, with ascending code points below 0x110000 and
         // one-pixel rectangles inside the atlas, so that the count is what gets it refused.
         for (std::uint32_t i = 0; i < 65537; ++i) t.records.push_back({i, 0, 0, 1, 1, 0, 0, 1});
         return bytes(t);
       }},
      {"unsorted", [] {
         Table t = goodTable();
         std::swap(t.records[0], t.records[1]);
         return bytes(t);
       }},
      {"duplicate code point", [] {
         Table t = goodTable();
         // Code points must rise strictly: 0x41, 0x41, 0x65E5 is sorted but still refused.
         t.records[1].codePoint = t.records[0].codePoint;
         return bytes(t);
       }},
      {"out of the atlas to the right", [] {
         Table t = goodTable();
         t.records[2].x = 47;  // 47 + 18 = 65 > 64
         return bytes(t);
       }},
      {"out of the atlas below", [] {
         Table t = goodTable();
         t.records[0].y = 9;  // 9 + 24 = 33 > 32
         return bytes(t);
       }},
      {"rectangle that wraps around 16 bits", [] {
         Table t = goodTable();
         // 0xFFF0 + 0x20 is 0x10010, which is 16 when cut to 16 bits and would pass as inside the
         // 64 pixels. The sum has to be made in a wider type.
         t.records[0].x = 0xFFF0;
         t.records[0].w = 0x20;
         return bytes(t);
       }},
      {"zero scale", [] {
         Table t = goodTable();
         t.scale = 0;
         return bytes(t);
       }},
      {"code point beyond Unicode", [] {
         Table t = goodTable();
         // One past the last code point, 0x10FFFF. Changing the last record keeps the order
         // intact.
         t.records[2].codePoint = 0x110000;
         return bytes(t);
       }},
  };
  const auto good = bytes(goodTable());
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    LfdTable table;
    // A fresh good table for each case, so the checks after the refused read show that its three
    // glyphs are still there.
    ASSERT_TRUE(parseLfd(good.data(), good.size(), table));
    // An exactly sized copy, so that the sanitizer build sees any read past the end.
    const auto b = d.make();
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[b.size()]);
    std::copy(b.begin(), b.end(), exact.get());
    EXPECT_FALSE(parseLfd(exact.get(), b.size(), table));
    EXPECT_EQ(table.glyphs.size(), 3u);
    EXPECT_NE(table.find(0x3042), nullptr);
  }
  LfdTable table;
  EXPECT_FALSE(parseLfd(nullptr, 0, table));
}

TEST(Lfd, TheWriterGivesBackTheBytesItRead) {
  // Table{} covers a file that ends right after the header.
  for (const Table& t : {goodTable(), Table{}}) {
    const auto b = bytes(t);
    LfdTable table;
    ASSERT_TRUE(parseLfd(b.data(), b.size(), table));
    std::vector<std::uint8_t> written;
    ASSERT_TRUE(formats::lfd::write(table, written));
    EXPECT_EQ(written, b);
  }
}

TEST(Lfd, TheWriterRefusesTablesTheReaderWouldRefuse) {
  const auto good = bytes(goodTable());
  LfdTable base;
  ASSERT_TRUE(parseLfd(good.data(), good.size(), base));
  struct Case {
    const char* what;
    std::function<void(LfdTable&)> edit;
  };
  // The table in memory can hold numbers that the 16-bit file fields cannot: cut to 16 bits,
  // 0x10000 would become 0 and -1 would become 65535. The writer has to check the range before it
  // narrows.
  const Case cases[] = {
      {"zero scale", [](LfdTable& t) { t.scale = 0; }},
      {"scale over 16 bits", [](LfdTable& t) { t.scale = 0x10000; }},
      {"negative line height", [](LfdTable& t) { t.lineHeight = -1; }},
      {"atlas wider than 16 bits", [](LfdTable& t) { t.atlasWidth = 0x10000; }},
      {"unsorted", [](LfdTable& t) { std::swap(t.glyphs[0], t.glyphs[1]); }},
      {"duplicate code point", [](LfdTable& t) { t.glyphs[1].codePoint = t.glyphs[0].codePoint; }},
      {"code point beyond Unicode", [](LfdTable& t) { t.glyphs[2].codePoint = 0x110000; }},
      {"out of the atlas", [](LfdTable& t) { t.glyphs[2].x = 47; }},
      {"more than 65536 glyphs", [](LfdTable& t) {
         t.glyphs.clear();
         for (std::uint32_t i = 0; i < 65537; ++i) t.glyphs.push_back({i, 0, 0, 1, 1, 0, 0, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LfdTable t = base;
    c.edit(t);
    // The 42 is a marker: a refused write must neither clear the output nor append to it.
    std::vector<std::uint8_t> out = {42};
    EXPECT_FALSE(formats::lfd::write(t, out));
    EXPECT_EQ(out, std::vector<std::uint8_t>{42});
  }
}

}  // namespace
