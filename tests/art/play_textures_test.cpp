// The play textures as the game reads them: every frame rectangle of the sprite frame
// tables and of the head-up display lies inside its texture and holds a picture.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "formats/whole_file.h"
#include "pack/stored_zip.h"

namespace {

struct Rect {
  int entry, x, y, w, h;
};

// The cut-outs exactly as the game's frame tables place them.
std::vector<Rect> characterRects() {
  std::vector<Rect> r;
  for (int k = 0; k < 10; ++k) r.push_back({k, 64 * (k % 5), 64 * (k / 5), 64, 64});             // TOVALI
  for (int k = 0; k < 10; ++k) r.push_back({k, 64 * (k % 5), 576 + 80 * (k / 5), 64, 80});       // SUNEKA
  for (int k = 10; k <= 25; ++k) r.push_back({k, 32 * ((k - 10) % 4), 128 + 32 * ((k - 10) / 4), 32, 32});
  for (int k = 26; k <= 30; ++k) r.push_back({k, 24 * (k - 26), 256, 24, 24});
  r.push_back({31, 0, 288, 32, 32});
  r.push_back({32, 32, 288, 32, 32});
  r.push_back({33, 64, 288, 32, 32});
  for (int k = 34; k <= 49; ++k) r.push_back({k, 128 + 32 * ((k - 34) % 8), k < 42 ? 128 : 160, 32, 32});
  for (int k = 50; k <= 79; ++k) r.push_back({k, 128 + 64 * (k % 10), 192 + 64 * ((k - 50) / 10), 64, 64});
  for (int k = 80; k <= 83; ++k) r.push_back({k, 288 + 64 * (k - 80), 384, 64, 88});
  for (int k = 84; k <= 87; ++k) r.push_back({k, 320 + 72 * (k - 84), 472, 72, 96});
  for (int k = 88; k <= 91; ++k) r.push_back({k, 72 * (k - 88), 384, 72, 80});
  for (int k = 92; k <= 96; ++k) r.push_back({k, 320 + 64 * (k - 92), 0, 64, 128});
  r.push_back({97, 0, 480, 64, 80});
  r.push_back({98, 64, 480, 64, 80});
  r.push_back({99, 128, 480, 88, 88});
  r.push_back({100, 216, 480, 88, 88});
  for (int k = 101; k <= 104; ++k) r.push_back({k, 32 * (k - 101), 320, 32, 32});
  r.push_back({105, 0, 736, 192, 192});
  r.push_back({106, 320, 576, 448, 352});
  r.push_back({107, 384, 128, 64, 64});
  r.push_back({108, 448, 128, 32, 32});
  r.push_back({109, 96, 288, 32, 32});
  return r;
}

std::vector<Rect> objectRects() {
  return {{0, 224, 384, 64, 64},   {1, 288, 384, 64, 64},    {2, 224, 448, 64, 64},   {3, 288, 448, 64, 64},
          {4, 224, 512, 64, 64},   {5, 288, 512, 64, 64},    {6, 224, 576, 64, 64},   {7, 288, 576, 64, 64},
          {8, 224, 640, 64, 64},   {10, 352, 0, 128, 64},    {11, 352, 64, 128, 64},  {12, 352, 128, 160, 64},
          {13, 352, 192, 160, 64}, {14, 352, 256, 160, 64},  {15, 352, 320, 160, 64}, {16, 352, 384, 160, 64},
          {17, 352, 448, 160, 64}, {18, 0, 0, 128, 288},     {19, 0, 288, 64, 320},   {20, 64, 288, 64, 320},
          {21, 128, 288, 64, 320}, {22, 224, 128, 128, 256}, {23, 224, 32, 128, 96},  {24, 0, 640, 192, 64},
          {25, 384, 512, 128, 512}, {26, 288, 640, 64, 64}};
}

// Head-up display icons; `entry` numbers the icon within the list.
std::vector<Rect> hudRects() {
  std::vector<Rect> r;
  for (int c = 0; c < 2; ++c) {
    r.push_back({c, 0, 8 + 8 * c, 8, 8});   // life
    r.push_back({c, 8 * c, 56, 8, 16});     // ten missiles
    r.push_back({c, 8 * c, 48, 4, 8});      // one missile
  }
  r.push_back({0, 72, 24, 32, 32});  // aiming cursor
  r.push_back({0, 72, 0, 16, 16});   // incoming marker
  for (int a = 0; a < 4; ++a) r.push_back({a, 8 + 32 * (a % 2), 24 * (a / 2), 32, 24});  // lock marker
  return r;
}

struct Texture {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
  int alpha(int x, int y) const { return rgba.get()[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

// The file from the build's data tree, or from the shipped pack when the build has no tree
// of its own (the sanitizer build reuses the main build's pack). Empty when neither has it.
std::vector<std::uint8_t> shippedBytes(const std::string& name, std::string& where) {
  std::vector<std::uint8_t> bytes;
  where = std::string(VT_ART_DATA_TREE) + "/" + name;
  if (formats::readFile(where, bytes)) return bytes;
  const std::string packPath = std::string(VT_GAME_DIR) + "/qx.p";
  where += " or " + name + " in " + packPath;
  std::vector<std::uint8_t> zip;
  std::vector<pack::Entry> entries;
  std::string error;
  if (!formats::readFile(packPath, zip) || !pack::readStoredZip(zip, entries, error)) return {};
  for (pack::Entry& e : entries)
    if (e.name == name) return std::move(e.bytes);
  return {};
}

Texture load(const std::vector<std::uint8_t>& png) {
  Texture t;
  int channels = 0;
  if (!png.empty())
    t.rgba.reset(stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &t.width, &t.height, &channels, 4));
  return t;
}

struct Case {
  const char* file;
  int width, height;  // 0: any size that holds the rectangles
  std::vector<Rect> (*rects)();
  // Whether a frame's bottom edge must stay clear as well as its sides and top (ground
  // objects stand on their bottom edge).
  bool bottomClear = true;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

class PlayTexture : public testing::TestWithParam<Case> {};

TEST_P(PlayTexture, EveryFrameLiesInsideAndHoldsAPicture) {
  const Case& c = GetParam();
  std::string where;
  const Texture t = load(shippedBytes(c.file, where));
  ASSERT_TRUE(t.rgba) << c.file << " is missing or unreadable (looked for " << where
                      << "): build the data first (cmake --build <build>)";
  if (c.width) {
    EXPECT_EQ(t.width, c.width) << c.file;
    EXPECT_EQ(t.height, c.height) << c.file;
  }
  for (const Rect& r : c.rects()) {
    const std::string name = std::string(c.file) + " entry " + std::to_string(r.entry) + " at (" + std::to_string(r.x) +
                             ", " + std::to_string(r.y) + ")";
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= t.width && r.y + r.h <= t.height) << name << " is cut off";
    int drawn = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) drawn += t.alpha(x, y) > 0;
    EXPECT_GT(drawn, 0) << name << " is empty";
  }
}

// The game shows texels of alpha 128 and more: a sprite that reaches its frame's edge has
// been cut straight by its rectangle. (The display icons fill their small cells on purpose.)
class SpriteTexture : public testing::TestWithParam<Case> {};

TEST_P(SpriteTexture, NoPictureIsCutByItsFrame) {
  const Case& c = GetParam();
  std::string where;
  const Texture t = load(shippedBytes(c.file, where));
  ASSERT_TRUE(t.rgba) << c.file << " is missing or unreadable (looked for " << where << ")";
  for (const Rect& r : c.rects()) {
    int cut = 0;
    for (int x = r.x; x < r.x + r.w; ++x) {
      cut += t.alpha(x, r.y) >= 128;
      if (c.bottomClear) cut += t.alpha(x, r.y + r.h - 1) >= 128;
    }
    for (int y = r.y; y < r.y + r.h; ++y) cut += (t.alpha(r.x, y) >= 128) + (t.alpha(r.x + r.w - 1, y) >= 128);
    EXPECT_EQ(cut, 0) << c.file << " entry " << r.entry << " at (" << r.x << ", " << r.y << ") reaches its frame's edge";
  }
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  const std::string f = info.param.file;
  return f.substr(4, f.size() - 8);  // "img/chr.png" -> "chr"
}

const Case kCharacters{"img/chr.png", 1024, 1024, characterRects, true};
const Case kObjects{"img/obj.png", 512, 1024, objectRects, false};
const Case kDisplay{"img/2d.png", 0, 0, hudRects};

INSTANTIATE_TEST_SUITE_P(Textures, PlayTexture, testing::Values(kCharacters, kObjects, kDisplay), caseName);
INSTANTIATE_TEST_SUITE_P(Textures, SpriteTexture, testing::Values(kCharacters, kObjects), caseName);

}  // namespace
