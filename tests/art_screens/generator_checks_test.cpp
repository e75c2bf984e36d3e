// The generator refuses pictures that would lose a part the game cuts out, names the
// asset, and then writes nothing at all.
#include <gtest/gtest.h>

#if ART_SCREENS_TOOL
#include <filesystem>

#include "art_screens/checks.h"

namespace {

TEST(GeneratorChecks, RectanglesOutsideOrEmptyFailNamingTheAsset) {
  struct Case {
    art::Rect r;
    bool ok;
  };
  // Touching the edge is allowed: 128 + 128 = 256 fits, while 129 + 128 and 250 + 7 both reach
  // 257. A negative origin or zero width must fail too.
  const Case cases[] = {
      {{0, 0, 256, 128}, true},  {{0, 128, 256, 128}, true}, {{0, 129, 256, 128}, false},
      {{-1, 0, 10, 10}, false},  {{250, 0, 7, 10}, false},   {{10, 10, 0, 5}, false},
  };
  for (const auto& c : cases) {
    // A new object for each case, since errors accumulate and one failure would spoil the later
    // cases.
    art::Checks checks;
    checks.inside("img/window.png", "panel", c.r, 256, 256);
    EXPECT_EQ(checks.passed(), c.ok) << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h;
    if (!c.ok) {
      EXPECT_NE(checks.errors().front().find("img/window.png"), std::string::npos);
    }
  }
}

TEST(GeneratorChecks, ContentAndOpacityAreMeasuredInsideTheRectangle) {
  toolkit::Image image(8, 8);
  // Each texel takes four bytes and the fourth is alpha, so this makes columns 0 to 3 opaque.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) image.rgba[(y * 8 + x) * 4 + 3] = 255;  // left half drawn
  art::Checks checks;
  checks.hasContent("a.png", "left", image, {0, 0, 4, 8}, 0.9);
  checks.opaque("a.png", "left", image, {0, 0, 4, 8});
  EXPECT_TRUE(checks.passed());
  // Columns 4 to 7 hold nothing, so even a required share of 0.05 is missed.
  checks.hasContent("a.png", "right", image, {4, 0, 4, 8}, 0.05);
  // Columns 2 to 5 straddle the boundary: half the texels are opaque, which is not enough for this
  // check.
  checks.opaque("a.png", "middle", image, {2, 0, 4, 8});
  EXPECT_EQ(checks.errors().size(), 2u);
}

TEST(GeneratorChecks, ADrawingThatRunsIntoTheEdgeOfItsRectangleIsCutOff) {
  toolkit::Image image(10, 10);
  for (int y = 3; y < 7; ++y)
    for (int x = 3; x < 7; ++x) image.rgba[(y * 10 + x) * 4 + 3] = 255;  // a 4 x 4 block in the middle
  art::Checks checks;
  // The rectangle's border runs along rows and columns 1 and 8, clear of the block at 3 to 6.
  checks.fadesBeforeEdge("t.png", "framed", image, {1, 1, 8, 8}, 48);
  EXPECT_TRUE(checks.passed());
  // Columns 3 to 8 and rows 2 to 7: only the left border meets the block, and that must give a
  // single error.
  checks.fadesBeforeEdge("t.png", "tight", image, {3, 2, 6, 6}, 48);  // its left column crosses the block
  ASSERT_EQ(checks.errors().size(), 1u);
  EXPECT_NE(checks.errors()[0].find("tight"), std::string::npos);
}

TEST(GeneratorChecks, AFailedCheckWritesNoFileAtAll) {
  const auto dir = std::filesystem::temp_directory_path() / "vt_art_checks_test";
  // Files left by an interrupted run would make the checks for absent files fail.
  std::filesystem::remove_all(dir);
  std::vector<art::Output> outputs{{"img/good.png", toolkit::Image(4, 4)}, {"img/bad.png", toolkit::Image(4, 4)}};
  art::Checks failing;
  failing.fail("img/bad.png", "would be cut off");
  // Only bad.png has an error, yet good.png, listed before it, must not be written either.
  EXPECT_NE(art::writeAll(dir.string(), outputs, failing), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "img/good.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "img/bad.png"));
  art::Checks passing;
  // The same outputs with no errors recorded are written, which shows that the failed check alone
  // held them back. writeAll also has to create the directories, as the test does not.
  EXPECT_EQ(art::writeAll(dir.string(), outputs, passing), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "img/good.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
#endif
