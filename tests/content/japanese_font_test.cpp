// The Japanese font sprite: a valid LFD table over its LAG atlas that holds every character
// the program's texts use (collected from the sources now, not from a list), the kana and
// level-1 kanji for new texts, and glyphs that fit the help line's two rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "content/support/shipped_pack.h"
#include "content/support/string_literals.h"
#include "formats/lfd.h"

namespace {

struct Glyph {
  std::uint32_t codePoint;
  int x, y, w, h, offsetX, offsetY, advance;
};
struct Table {
  int scale = 0, lineHeight = 0, atlasWidth = 0, atlasHeight = 0;
  std::map<std::uint32_t, Glyph> glyphs;
};

int u16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// Reads the table as docs/formats/lfd.md lays it out, failing the test on any damage.
void readTable(const std::vector<std::uint8_t>& b, Table& t) {
  ASSERT_GE(b.size(), 16u);
  ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "LFD1");
  t.scale = u16(b, 4);
  t.lineHeight = u16(b, 6);
  t.atlasWidth = u16(b, 8);
  t.atlasHeight = u16(b, 10);
  const std::uint32_t count = u32(b, 12);
  ASSERT_EQ(b.size(), 16u + 16u * count);
  std::uint32_t previous = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = 16 + 16 * static_cast<std::size_t>(i);
    Glyph g{u32(b, at), u16(b, at + 4), u16(b, at + 6), u16(b, at + 8), u16(b, at + 10),
            static_cast<std::int8_t>(b[at + 12]), static_cast<std::int8_t>(b[at + 13]), u16(b, at + 14)};
    ASSERT_TRUE(i == 0 || g.codePoint > previous) << "records sorted, no duplicates, at " << i;
    previous = g.codePoint;
    ASSERT_LE(g.x + g.w, t.atlasWidth) << std::hex << g.codePoint;
    ASSERT_LE(g.y + g.h, t.atlasHeight) << std::hex << g.codePoint;
    t.glyphs[g.codePoint] = g;
  }
}

const Table& shippedTable() {
  static Table table;
  static bool read = false;
  if (!read) {
    read = true;
    const auto* entries = content_test::shippedPack();
    const pack::Entry* lfd = entries ? content_test::findEntry(*entries, "font/qxj.lfd") : nullptr;
    if (lfd != nullptr) readTable(lfd->bytes, table);
  }
  return table;
}

// Code points of UTF-8 text; bytes that do not decode are reported as U+FFFD.
std::vector<std::uint32_t> decode(const std::string& s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

TEST(JapaneseFont, TableMatchesItsAtlasAndTheTwoXScale) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  const Table& t = shippedTable();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(t.scale, 2);
  const pack::Entry* lag = content_test::findEntry(*entries, "font/qxj_00.lag");
  ASSERT_NE(lag, nullptr);
  ASSERT_GE(lag->bytes.size(), 24u);
  EXPECT_EQ(std::string(lag->bytes.begin() + 1, lag->bytes.begin() + 4), "PNG");
  // IHDR: big-endian width and height, then bit depth 8 and colour type 6 (RGBA).
  auto be32 = [&](std::size_t at) {
    return (lag->bytes[at] << 24) | (lag->bytes[at + 1] << 16) | (lag->bytes[at + 2] << 8) | lag->bytes[at + 3];
  };
  EXPECT_EQ(be32(16), t.atlasWidth);
  EXPECT_EQ(be32(20), t.atlasHeight);
  EXPECT_EQ(lag->bytes[24], 8);
  EXPECT_EQ(lag->bytes[25], 6);
}

TEST(JapaneseFont, TheGamesReaderAcceptsTheShippedTable) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  const pack::Entry* lfd = content_test::findEntry(*entries, "font/qxj.lfd");
  ASSERT_NE(lfd, nullptr);
  formats::lfd::Table table;
  ASSERT_TRUE(formats::lfd::read(lfd->bytes.data(), lfd->bytes.size(), table));
  EXPECT_EQ(table.glyphs.size(), shippedTable().glyphs.size());
  ASSERT_NE(table.find(0x30D5), nullptr);  // フ
  EXPECT_GT(table.find(0x30D5)->w, 0);
}

TEST(JapaneseFont, CoversEveryCharacterOfTheProgramsTexts) {
  const Table& t = shippedTable();
  ASSERT_FALSE(t.glyphs.empty());
  namespace fs = std::filesystem;
  const fs::path root = VT_SOURCE_DIR;
  std::map<std::uint32_t, std::string> missing;  // code point -> first file using it
  int texts = 0;
  for (const char* dir : {"src", "content"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".lua")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const auto literals = ext == ".lua" ? content_test::luaStringLiterals(source)
                                          : content_test::cppStringLiterals(source);
      for (const std::string& text : literals) {
        bool japanese = false;
        auto check = [&](std::uint32_t cp) {
          japanese = true;
          if (t.glyphs.count(cp) == 0) missing.emplace(cp, fs::relative(entry.path(), root).string());
        };
        for (std::uint32_t cp : decode(text)) {
          if (cp >= 0x80) check(cp);
        }
        // A text may also be written as escapes ("\xE3\x81\x82"). Escaped bytes that are no
        // UTF-8 are single-byte glyph codes of the bitmap fonts (the note 0xB1), not Japanese.
        if (ext != ".lua") {
          for (std::uint32_t cp : decode(content_test::resolveCppEscapes(text))) {
            if (cp >= 0x80 && cp != 0xFFFD) check(cp);
          }
        }
        texts += japanese ? 1 : 0;
      }
    }
  }
  for (const auto& [cp, file] : missing) {
    ADD_FAILURE() << "U+" << std::hex << std::uppercase << cp << " (in " << file << ") has no glyph";
  }
  RecordProperty("texts_with_non_ascii", texts);
}

TEST(JapaneseFont, HoldsKanaLevelOneKanjiAndAscii) {
  const Table& t = shippedTable();
  ASSERT_FALSE(t.glyphs.empty());
  for (std::uint32_t cp = 0x21; cp <= 0x7E; ++cp) EXPECT_EQ(t.glyphs.count(cp), 1u) << "ASCII " << cp;
  for (std::uint32_t cp = 0x3041; cp <= 0x3093; ++cp) EXPECT_EQ(t.glyphs.count(cp), 1u) << "hiragana " << std::hex << cp;
  for (std::uint32_t cp = 0x30A1; cp <= 0x30F6; ++cp) EXPECT_EQ(t.glyphs.count(cp), 1u) << "katakana " << std::hex << cp;
  for (std::uint32_t cp : {0x3001u, 0x3002u, 0xFF01u, 0xFF1Fu, 0x2026u, 0x203Bu, 0xFF10u, 0xFF21u}) {
    EXPECT_EQ(t.glyphs.count(cp), 1u) << "full-width punctuation or letter " << std::hex << cp;
  }
  // Level-1 kanji: 2,965 characters from rows 16 to 47 (first 亜, last 腕).
  const auto kanji = std::count_if(t.glyphs.begin(), t.glyphs.end(),
                                   [](const auto& g) { return g.first >= 0x4E00 && g.first <= 0x9FFF; });
  EXPECT_GE(kanji, 2965);
  EXPECT_EQ(t.glyphs.count(0x4E9C), 1u);
  EXPECT_EQ(t.glyphs.count(0x8155), 1u);
}

TEST(JapaneseFont, TwoLinesFitBelowTheHelpLineAndLettersDoNotTouch) {
  const Table& t = shippedTable();
  ASSERT_FALSE(t.glyphs.empty());
  // The help text starts at y 210 of the 240-pixel virtual screen.
  EXPECT_LE(210 + 2 * t.lineHeight / t.scale, 240);
  constexpr int kSpacingTexels = -3 * 2;  // the game's letter spacing -3, at scale 2
  for (const auto& [cp, g] : t.glyphs) {
    if (g.w == 0) continue;
    EXPECT_GE(g.offsetY, 0) << std::hex << cp << " rises above its line";
    EXPECT_LE(g.offsetY + g.h, t.lineHeight) << std::hex << cp << " reaches into the next line";
    EXPECT_LE(g.offsetX + g.w, g.advance + kSpacingTexels + 1) << std::hex << cp << " overlaps the next letter";
  }
}

}  // namespace
