// The gallery pictures: the three sizes of a wallpaper and its thumbnail show the same
// scene, and the seven scenes are different pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_screens/support/picture.h"

namespace {

using art_test::downscale;
using art_test::loadPicture;
using art_test::meanDifference;
using art_test::Picture;

// Grid on which pictures of unequal size are compared; both sides of a comparison must use it,
// since meanDifference returns 255 for unequal sizes.
constexpr int kCompareW = 160, kCompareH = 120;

Picture reference(char id, const char* size) {
  const std::string path = std::string("img/wp/qxwp_") + id + "_" + size + ".png";
  const Picture p = loadPicture(path);
  // The failure is recorded without ending the test, and the empty picture lets the caller go on
  // with the next one.
  if (!p.loaded()) {
    ADD_FAILURE() << path << " is missing in " << art_test::dataTree();
    return p;
  }
  return downscale(p, 0, 0, p.width, p.height, kCompareW, kCompareH);
}

TEST(Wallpapers, EverySizeAndTheThumbnailShowTheSamePicture) {
  const Picture thumbs = loadPicture("img/wp/wp_thumbs.png");
  ASSERT_TRUE(thumbs.loaded()) << "img/wp/wp_thumbs.png is missing";
  for (int i = 0; i < 7; ++i) {
    const char id = static_cast<char>('a' + i);
    const Picture p640 = reference(id, "640");
    if (!p640.loaded()) continue;
    // A missing larger size comes back empty, so the difference is 255 and the expectation below
    // fails as well.
    for (const char* size : {"1024", "1280"}) {
      const Picture other = reference(id, size);
      EXPECT_LT(meanDifference(p640, other), 4.0) << "qxwp_" << id << "_" << size << " differs from the 640 picture";
    }
    // The thumbnail's bottom is shaded for the gallery's caption: compare the part above it.
    const Picture full = loadPicture(std::string("img/wp/qxwp_") + id + "_640.png");
    // 360 rows of the 640 picture match 144 of a thumbnail's 192: both blocks are 16:9, so the
    // grid stretches them alike.
    const Picture upper640 = downscale(full, 0, 0, 640, 360, kCompareW, kCompareH);
    // The sheet holds four thumbnails of 256 x 192 per row: i = 5 is column 1, row 1, at (256,
    // 192).
    const Picture thumb = downscale(thumbs, (i % 4) * 256, (i / 4) * 192, 256, 144, kCompareW, kCompareH);
    EXPECT_LT(meanDifference(upper640, thumb), 6.0) << "thumbnail " << i << " does not show qxwp_" << id;
  }
}

TEST(Wallpapers, TheSevenScenesAreDifferentPictures) {
  std::vector<Picture> scenes;
  for (int i = 0; i < 7; ++i) scenes.push_back(reference(static_cast<char>('a' + i), "640"));
  for (int i = 0; i < 7; ++i) {
    for (int j = i + 1; j < 7; ++j) {
      // reference() has already reported the missing picture, so its pairs are skipped.
      if (!scenes[i].loaded() || !scenes[j].loaded()) continue;
      EXPECT_GT(meanDifference(scenes[i], scenes[j]), 15.0) << "wallpapers " << i << " and " << j << " look alike";
    }
  }
}

TEST(Wallpapers, LockedPlaceholderAndGalleryBackgroundAreDrawn) {
  const Picture thumbs = loadPicture("img/wp/wp_thumbs.png");
  ASSERT_TRUE(thumbs.loaded()) << "img/wp/wp_thumbs.png is missing";
  struct Region {
    const char* what;
    int x, y, w, h;
  };
  // The placeholder fills the eighth cell, index 7: column 3, row 1, at (768, 192). The background
  // starts at y = 384, below both rows of thumbnails.
  for (const Region& r : {Region{"placeholder", 768, 192, 256, 192}, Region{"gallery background", 0, 384, 320, 240}}) {
    // Counting first gives one expectation per region instead of one per pixel; a single pixel
    // with alpha below 255 fails it.
    long opaque = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) opaque += thumbs.at(x, y)[3] == 255;
    EXPECT_EQ(opaque, static_cast<long>(r.w) * r.h) << r.what;
  }
}

}  // namespace
