// The two 8x8 bitmap fonts as the game cuts them: a 16 by 16 grid of cells, the glyph of code
// c in the cell at column c mod 16, row c div 16, white on transparency so that tinting gives
// the text its colour. Every printable ASCII character and the caption's music note (0xB1)
// must have a glyph of its own in its own cell.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/support/shipped_pack.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

bool decode(const std::string& name, Picture& out) {
  const auto* entries = content_test::shippedPack();
  const pack::Entry* e = entries ? content_test::findEntry(*entries, name) : nullptr;
  if (e == nullptr) return false;
  int channels = 0;
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(e->bytes.data(), static_cast<int>(e->bytes.size()), &out.width, &out.height,
                            &channels, 4),
      stbi_image_free);
  if (!pixels) return false;
  out.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(out.width) * out.height * 4);
  return true;
}

// The alpha of one glyph's cell, row by row: its shape, for comparing glyphs.
std::string cellShape(const Picture& p, int code) {
  std::string shape;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) shape += p.at((code % 16) * 8 + x, (code / 16) * 8 + y)[3] != 0 ? '#' : '.';
  }
  return shape;
}

class BitmapFont : public ::testing::TestWithParam<const char*> {};

TEST_P(BitmapFont, IsAGridOfWhiteGlyphsWithEveryPrintableCharacterAndTheNote) {
  Picture p;
  ASSERT_TRUE(decode(GetParam(), p)) << GetParam() << " is missing from the pack or not a picture";
  ASSERT_EQ(p.width, 128);
  ASSERT_EQ(p.height, 128);

  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* px = p.at(x, y);
      if (px[3] == 0) continue;
      ASSERT_TRUE(px[0] == 255 && px[1] == 255 && px[2] == 255)
          << "the texel at (" << x << ", " << y << ") is not white: tinting would not give the text colour";
    }
  }

  EXPECT_EQ(cellShape(p, ' '), std::string(64, '.')) << "the blank must draw nothing";
  std::vector<int> codes;
  for (int c = 0x21; c <= 0x7E; ++c) codes.push_back(c);
  codes.push_back(0xB1);
  std::map<std::string, int> byShape;  // a glyph drawn twice is a glyph in the wrong cell
  for (int c : codes) {
    const std::string shape = cellShape(p, c);
    EXPECT_NE(shape, std::string(64, '.')) << "code 0x" << std::hex << c << " has no glyph in its cell";
    const auto [it, fresh] = byShape.emplace(shape, c);
    EXPECT_TRUE(fresh) << "codes 0x" << std::hex << it->second << " and 0x" << c << " have the same glyph";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BitmapFont, ::testing::Values("img/font0.png", "img/font1.png"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Console" : "Main"); });

}  // namespace
