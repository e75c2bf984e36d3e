// Pictures decoded ahead while the window opens: the game thread gets the very pixels it
// would have decoded itself, a picture that fails is said once in the log at the point where
// the game thread loads it, and nothing of the decoding is left once the frames begin.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/png_bytes.h"
#include "engine/file.h"
#include "engine/texture.h"
#include "engine/video/picture_prefetch.h"
#include "engine/video/video_families.h"
#include "files/support/files_engine.h"
#include "files/support/stored_zip.h"

namespace {

std::vector<std::uint8_t> pattern(int width, int height, int step) {
  std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * std::size_t(step));
  return rgba;
}

std::string pngOf(int width, int height, int step) {
  const std::vector<std::uint8_t> png = testsupport::encodePng(width, height, pattern(width, height, step));
  return std::string(png.begin(), png.end());
}

class PicturePrefetch : public filestest::FilesEngine {
 protected:
  void TearDown() override {
    engine::detail::finishPicturePrefetch();
    FilesEngine::TearDown();
  }
  long count(const std::string& line) const { return std::count(logLines_.begin(), logLines_.end(), line); }
};

TEST_F(PicturePrefetch, GivesThePixelsTheGameThreadWouldDecodeOncePerPath) {
  writeFile("img/loose.png", pngOf(33, 17, 7));
  writeFile("qx.p", filestest::storedZip({{"img/packed.png", pngOf(256, 64, 3)}}));
  ASSERT_TRUE(start());
  engine::detail::startPicturePrefetch({"img/packed.png", "img/loose.png"});
  // Taken out of order: the second path waits for its own turn only.
  for (const char* path : {"img/loose.png", "img/packed.png"}) {
    SCOPED_TRACE(path);
    engine::detail::Pixels ahead, here;
    ASSERT_TRUE(engine::detail::takePrefetchedPicture(path, ahead));
    ASSERT_TRUE(engine::detail::loadImage(path, here));
    EXPECT_EQ(ahead.width, here.width);
    EXPECT_EQ(ahead.height, here.height);
    EXPECT_EQ(ahead.rgba, here.rgba);
    // Taken once: a second texture of the same file decodes it again.
    engine::detail::Pixels again;
    EXPECT_FALSE(engine::detail::takePrefetchedPicture(path, again));
  }
  engine::detail::Pixels never;
  EXPECT_FALSE(engine::detail::takePrefetchedPicture("img/not-asked.png", never));
}

TEST_F(PicturePrefetch, AFailedPictureIsSaidOnceWhereTheGameThreadLoadsIt) {
  writeFile("img/text.png", std::string("not a picture at all"));
  writeFile("qx.p", filestest::storedZip({{"img/good.png", pngOf(4, 4, 1)}}));
  ASSERT_TRUE(start());
  const std::string refused = "picture: img/text.png is not a PNG and is refused";
  engine::detail::startPicturePrefetch({"img/text.png", "img/missing.png", "img/good.png"});
  engine::detail::Pixels pixels;
  ASSERT_TRUE(engine::detail::takePrefetchedPicture("img/good.png", pixels));
  // Everything before good.png has been tried by now, without a line.
  EXPECT_EQ(count(refused), 0);
  EXPECT_EQ(engine::texture::createFromFile("img/text.png"), engine::kNone);
  EXPECT_EQ(engine::texture::createFromFile("img/missing.png"), engine::kNone);
  EXPECT_EQ(count(refused), 1);
  EXPECT_EQ(count("texture: cannot load img/text.png"), 1);
  EXPECT_EQ(count("texture: cannot load img/missing.png"), 1);
}

TEST_F(PicturePrefetch, WhatIsNotTakenIsDroppedAndHoldsNoWorkArea) {
  writeFile("qx.p", filestest::storedZip({{"img/a.png", pngOf(128, 128, 5)}, {"img/b.png", pngOf(64, 32, 9)}}));
  ASSERT_TRUE(start());
  const std::size_t freeBefore = engine::file::workAreaFree();
  engine::detail::startPicturePrefetch({"img/a.png", "img/b.png"});
  const engine::Handle a = engine::texture::createFromFile("img/a.png");
  EXPECT_NE(a, engine::kNone);
  engine::detail::finishPicturePrefetch();
  EXPECT_EQ(engine::file::workAreaFree(), freeBefore);
  engine::detail::Pixels pixels;
  EXPECT_FALSE(engine::detail::takePrefetchedPicture("img/b.png", pixels));
  // A new prefetch replaces the old one whole.
  engine::detail::startPicturePrefetch({"img/b.png"});
  EXPECT_TRUE(engine::detail::takePrefetchedPicture("img/b.png", pixels));
  EXPECT_EQ(pixels.width, 64);
  engine::texture::release(a);
}

}  // namespace
