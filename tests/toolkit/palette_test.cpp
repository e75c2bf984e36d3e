// The art generators' one colour type: "#rrggbb" as the recipes write it reads as the same
// colour as the palette's 0xrrggbb.
#include <gtest/gtest.h>

#if TOOLKIT_BUILT
#include "toolkit/palette.h"

namespace {

using toolkit::colour::hex;
using toolkit::colour::Rgb;

void expectSame(Rgb a, Rgb b, const char* what) {
  EXPECT_EQ(a.r, b.r) << what;
  EXPECT_EQ(a.g, b.g) << what;
  EXPECT_EQ(a.b, b.b) << what;
}

TEST(Palette, TextAndNumberGiveTheSameColour) {
  expectSame(hex("#0b1020"), toolkit::colour::palette::outline, "outline");
  expectSame(hex("#2F4F8A"), toolkit::colour::palette::skyMid, "capitals");
  expectSame(hex("#ffffff"), Rgb{1.0, 1.0, 1.0}, "white");
  // Anything else is black, as far as it is no colour: a missing '#', no digits.
  for (const char* bad : {"0b1020", "", "#", "#zz"}) expectSame(hex(bad), Rgb{}, bad);
  expectSame(hex(nullptr), Rgb{}, "null");
  expectSame(hex("#12"), hex(0x12), "short: the digits there are");
}

}  // namespace
#endif
