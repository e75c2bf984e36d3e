// The generator's own check of its frame rectangles: it must refuse a layout in which a
// frame is cut off by the texture edge or two frames share texels, and name them.
#include <gtest/gtest.h>

#include "art_play/frame_layout.h"

namespace artplay {
namespace {

TEST(FrameLayout, ShippedLayoutsAreWhole) {
  for (const TextureLayout& t : {characterLayout(), objectLayout(), hudLayout()}) EXPECT_EQ(validateLayout(t), "") << t.file;
}

TEST(FrameLayout, ShippedLayoutsHoldEveryTableEntry) {
  // 20 craft frames (both characters) and entries 10 to 109 of the character table; the
  // ground objects 0 to 26 without 9; the 12 icons of the display.
  EXPECT_EQ(characterLayout().frames.size(), 20u + 100u);
  EXPECT_EQ(objectLayout().frames.size(), 26u);
  EXPECT_EQ(findFrame(objectLayout(), 9), nullptr);
  EXPECT_EQ(hudLayout().frames.size(), 12u);
}

TEST(FrameLayout, RefusesFramesCutOffOrOverlapping) {
  struct Fault {
    const char* what;
    std::vector<FrameRect> frames;
    std::vector<std::string> named;  // each must appear in the message
  };
  const std::vector<Fault> faults = {
      {"past the right edge", {{"chr 106", 106, 600, 576, 448, 352}}, {"img/test.png", "chr 106", "cut off"}},
      {"past the bottom edge", {{"obj 25", 25, 384, 600, 128, 512}}, {"obj 25", "cut off"}},
      {"left of the texture", {{"chr 31", 31, -1, 288, 32, 32}}, {"chr 31"}},
      {"without area", {{"chr 31", 31, 0, 0, 0, 32}}, {"chr 31"}},
      {"overlapping", {{"chr 34", 34, 128, 128, 32, 32}, {"chr 35", 35, 150, 140, 32, 32}}, {"chr 34", "chr 35", "overlaps"}},
  };
  for (const Fault& f : faults) {
    const std::string message = validateLayout({"img/test.png", 1024, 1024, f.frames});
    for (const std::string& n : f.named) EXPECT_NE(message.find(n), std::string::npos) << f.what << ": " << message;
  }
}

TEST(FrameLayout, AcceptsFramesThatOnlyTouch) {
  const TextureLayout t{"img/test.png", 64, 64, {{"a", 0, 0, 0, 32, 32}, {"b", 1, 32, 0, 32, 32}, {"c", 2, 0, 32, 64, 32}}};
  EXPECT_EQ(validateLayout(t), "");
}

}  // namespace
}  // namespace artplay
