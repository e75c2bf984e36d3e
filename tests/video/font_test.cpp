// Font sprites on the headless backend: where the glyphs of a UTF-8 text land (offsets,
// advances, letter spacing, new lines, missing glyphs), the per-frame capacity, the text
// width, and the files that are refused.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font.h"
#include "engine/recorder.h"
#include "engine/texture.h"
#include "video/support/headless.h"

namespace {

struct Glyph {
  std::uint32_t codePoint;
  std::uint16_t x, y, w, h;
  std::int8_t offsetX, offsetY;
  std::uint16_t advance;
};

// An LFD table (docs/formats/lfd.md): 2 texels per virtual pixel, lines 20 texels high,
// a 64x32 atlas.
std::vector<std::uint8_t> lfd(const std::vector<Glyph>& glyphs, int atlasW = 64, int atlasH = 32) {
  std::vector<std::uint8_t> out = {'L', 'F', 'D', '1'};
  auto u16 = [&](unsigned v) { out.push_back(std::uint8_t(v)), out.push_back(std::uint8_t(v >> 8)); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  u16(2), u16(20), u16(unsigned(atlasW)), u16(unsigned(atlasH)), u32(std::uint32_t(glyphs.size()));
  for (const Glyph& g : glyphs) {
    u32(g.codePoint), u16(g.x), u16(g.y), u16(g.w), u16(g.h);
    out.push_back(std::uint8_t(g.offsetX)), out.push_back(std::uint8_t(g.offsetY));
    u16(g.advance);
  }
  return out;
}

const std::vector<Glyph> kGlyphs = {
    {0x41, 0, 0, 10, 16, 1, 2, 12},     // 'A'
    {0x3042, 16, 0, 16, 16, 0, 0, 18},  // 'あ'
};

class FontSprite : public vttest::HeadlessEngine {
 protected:
  engine::Handle load(int capacity = 64) {
    engine::record::setRecording(true);  // quads are kept from their queueing on
    writeFile("font/t.lfd", lfd(kGlyphs));
    writeFile("font/t_00.lag", vttest::encodePng(64, 32, vttest::solidPixels(64, 32, 0xFFFFFFFFu)));
    return engine::font::createFromFile("font/t.lfd", "font/t_00.lag", capacity);
  }
  std::vector<engine::record::Quad> render(engine::Handle font) {
    engine::record::clear();
    engine::font::end(font);
    engine::font::render(font);
    for (const auto& call : engine::record::calls())
      if (call.kind == engine::record::Kind::FontRender) return call.quads;
    return {};
  }
};

TEST_F(FontSprite, GlyphsFollowThePenAcrossLinesAndMissingGlyphs) {
  const engine::Handle font = load();
  ASSERT_NE(font, engine::kNone);
  engine::font::begin(font);
  // A (6 + 1), あ (9 + 1), A, new line, A, then '?' which has no glyph (half a line: 5, + 1), A.
  engine::font::queue(font, 10, 20, 0x80FFFFFF, 1, "A\xE3\x81\x82" "A\nA?A");
  const auto quads = render(font);
  struct Expected {
    float x, y, w, h, srcX;
  };
  const Expected expected[] = {
      {10.5f, 21, 5, 8, 0}, {17, 20, 8, 8, 16}, {27.5f, 21, 5, 8, 0}, {10.5f, 31, 5, 8, 0}, {23.5f, 31, 5, 8, 0},
  };
  ASSERT_EQ(quads.size(), std::size(expected));
  for (std::size_t i = 0; i < quads.size(); ++i) {
    EXPECT_FLOAT_EQ(quads[i].dst.x, expected[i].x) << "glyph " << i;
    EXPECT_FLOAT_EQ(quads[i].dst.y, expected[i].y) << "glyph " << i;
    EXPECT_FLOAT_EQ(quads[i].dst.w, expected[i].w) << "glyph " << i;
    EXPECT_FLOAT_EQ(quads[i].dst.h, expected[i].h) << "glyph " << i;
    EXPECT_FLOAT_EQ(quads[i].src.x, expected[i].srcX) << "glyph " << i;
    EXPECT_EQ(quads[i].colour, 0x80FFFFFFu);
  }
  // The widest line: A, あ, A = 6 + 1 + 9 + 1 + 6 (no spacing after the last glyph).
  EXPECT_EQ(engine::font::textWidth(font, 1, "A\xE3\x81\x82" "A\nA?A"), 23);
  EXPECT_EQ(engine::font::textWidth(font, -3, "AA"), 9);
  EXPECT_EQ(engine::font::textWidth(font, 0, ""), 0);
}

TEST_F(FontSprite, CapacityLimitsTheGlyphsOfAFrame) {
  const engine::Handle font = load(3);
  ASSERT_NE(font, engine::kNone);
  engine::font::begin(font);
  engine::font::queue(font, 0, 0, ~0u, 0, "AAAAA");
  EXPECT_EQ(render(font).size(), 3u);
  engine::font::begin(font);  // a new frame starts empty
  engine::font::queue(font, 0, 0, ~0u, 0, "A");
  EXPECT_EQ(render(font).size(), 1u);
  EXPECT_EQ(engine::record::drawCalls(), 2);  // one draw call per render
}

TEST_F(FontSprite, DamagedInvalidOrMismatchedFilesAreRefused) {
  writeFile("font/t_00.lag", vttest::encodePng(64, 32, vttest::solidPixels(64, 32, 0xFFFFFFFFu)));
  writeFile("font/small.lag", vttest::encodePng(32, 32, vttest::solidPixels(32, 32, 0xFFFFFFFFu)));
  writeFile("font/ok.lfd", lfd(kGlyphs));
  auto truncated = lfd(kGlyphs);
  truncated.resize(truncated.size() - 3);
  writeFile("font/truncated.lfd", truncated);
  writeFile("font/notpng.lag", {'n', 'o', 't'});
  EXPECT_EQ(engine::font::createFromFile("font/truncated.lfd", "font/t_00.lag", 8), engine::kNone);
  EXPECT_EQ(engine::font::createFromFile("font/missing.lfd", "font/t_00.lag", 8), engine::kNone);
  EXPECT_EQ(engine::font::createFromFile("font/ok.lfd", "font/missing.lag", 8), engine::kNone);
  EXPECT_EQ(engine::font::createFromFile("font/ok.lfd", "font/notpng.lag", 8), engine::kNone);
  EXPECT_EQ(engine::font::createFromFile("font/ok.lfd", "font/small.lag", 8), engine::kNone);  // atlas size differs
  EXPECT_EQ(engine::font::createFromFile("font/ok.lfd", "font/t_00.lag", 0), engine::kNone);
  EXPECT_NE(engine::font::createFromFile("font/ok.lfd", "font/t_00.lag", 8), engine::kNone);
  // kNone everywhere does nothing.
  engine::font::begin(engine::kNone);
  engine::font::queue(engine::kNone, 0, 0, ~0u, 0, "A");
  engine::font::render(engine::kNone);
  engine::font::release(engine::kNone);
  EXPECT_EQ(engine::font::textWidth(engine::kNone, 0, "A"), 0);
}

TEST_F(FontSprite, DamagedUtf8DrawsAsMissingGlyphs) {
  const engine::Handle font = load();
  engine::font::begin(font);
  // A lone continuation byte and a cut-off three-byte sequence: each byte advances as a
  // missing glyph (5), and the A after them still lands.
  engine::font::queue(font, 0, 0, ~0u, 0, "\x80\xE3\x81" "A");
  const auto quads = render(font);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].dst.x, 15.5f);
}

}  // namespace
