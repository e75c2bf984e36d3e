// The two box blurs of the generators: how far each spreads for a radius, what their edges
// do, and that working on the drawn part only gives the same pixels as the whole surface.
// (The shipped pictures pin the exact arithmetic: they must not change by a byte.)
#include <gtest/gtest.h>

#if TOOLKIT_BUILT
#include <cstdint>
#include <vector>

#include "toolkit/blur.h"
#include "toolkit/canvas.h"

namespace toolkit {
namespace {

std::uint32_t pixel(const Canvas& c, int x, int y) {
  cairo_surface_flush(c.surface());
  const unsigned char* row = cairo_image_surface_get_data(c.surface()) +
                             static_cast<std::size_t>(y) * cairo_image_surface_get_stride(c.surface());
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

void fillRect(Canvas& c, double x, double y, double w, double h, double r, double g, double b, double a = 1.0) {
  cairo_set_source_rgba(c.cr(), r, g, b, a);
  cairo_rectangle(c.cr(), x, y, w, h);
  cairo_fill(c.cr());
}

enum class Variant { Screens, Sprites };

void blurWith(Variant v, Canvas& c, double radius) {
  if (v == Variant::Screens)
    boxBlur(c.surface(), radius);
  else
    spriteBoxBlur(c.surface(), radius);
}

TEST(Blur, EachVariantSpreadsThreeHalfWidthsForItsRadius) {
  // A full-height white line: after three passes of half-width r it reaches exactly 3r
  // pixels to each side (255 / (2r+1)^3 there still rounds to at least 1).
  struct Case {
    Variant variant;
    double radius;
    int reach;
  };
  const Case cases[] = {
      {Variant::Screens, 0.4, 0},  {Variant::Screens, 0.5, 3},  {Variant::Screens, 2.52, 3},
      {Variant::Screens, 3.4, 6},  {Variant::Screens, 5.1, 9},  {Variant::Sprites, 0.0, 0},
      {Variant::Sprites, 0.2, 3},  {Variant::Sprites, 2.52, 6}, {Variant::Sprites, 5.0, 9},
  };
  for (const Case& k : cases) {
    Canvas c(41, 64);
    fillRect(c, 20, 0, 1, 64, 1, 1, 1);
    blurWith(k.variant, c, k.radius);
    const int y = 32;
    SCOPED_TRACE(testing::Message() << (k.variant == Variant::Screens ? "boxBlur " : "spriteBoxBlur ") << k.radius);
    if (k.reach == 0) {
      EXPECT_EQ(pixel(c, 20, y), 0xFFFFFFFFu);
      EXPECT_EQ(pixel(c, 21, y), 0u);
      continue;
    }
    EXPECT_LT(pixel(c, 20, y) >> 24, 255u);
    for (int side : {-1, 1}) {
      EXPECT_GT(pixel(c, 20 + side * k.reach, y) >> 24, 0u);
      EXPECT_EQ(pixel(c, 20 + side * (k.reach + 1), y), 0u);
    }
  }
}

TEST(Blur, ResultIsSymmetricAndColourNeverExceedsAlpha) {
  for (Variant v : {Variant::Screens, Variant::Sprites}) {
    Canvas c(33, 33);
    fillRect(c, 14, 14, 5, 5, 1.0, 0.6, 0.2, 0.8);
    blurWith(v, c, 6);
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 33; ++x) {
        const std::uint32_t p = pixel(c, x, y);
        ASSERT_EQ(p, pixel(c, 32 - x, y)) << x << "," << y;
        ASSERT_EQ(p, pixel(c, x, 32 - y)) << x << "," << y;
        for (int shift : {0, 8, 16}) ASSERT_LE((p >> shift) & 0xFF, p >> 24) << x << "," << y;
      }
  }
}

TEST(Blur, DrawnPartAloneGivesTheSamePixelsAsTheWholeSurface) {
  // The transparent-edged screen blur only works on the drawn part and its margin. While
  // the spread stays clear of the borders, repeating the (transparent) border texels is the
  // same as transparent edges, and that blur works on the whole surface: they must match.
  for (double radius : {2.0, 7.0, 12.0}) {
    Canvas cropped(150, 110), whole(150, 110);
    for (Canvas* c : {&cropped, &whole}) {
      fillRect(*c, 40, 45, 7, 3, 0.2, 0.9, 1.0);
      fillRect(*c, 60, 50, 2, 9, 1.0, 0.5, 0.0, 0.6);
    }
    boxBlur(cropped.surface(), radius);
    boxBlur(whole.surface(), radius, BlurEdges::Repeat);
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 150; ++x)
        ASSERT_EQ(pixel(cropped, x, y), pixel(whole, x, y)) << "radius " << radius << " at " << x << "," << y;
    EXPECT_NE(pixel(cropped, 40 - 3, 46), 0u);  // and it did spread
  }
}

TEST(Blur, RepeatedEdgesKeepAnOpaquePictureOpaque) {
  Canvas c(24, 16);
  fillRect(c, 0, 0, 12, 16, 1, 0, 0);
  fillRect(c, 12, 0, 12, 16, 0, 0, 1);
  Canvas faded(24, 16);
  faded.paintCanvas(c, 0, 0);
  boxBlur(c.surface(), 5, BlurEdges::Repeat);
  boxBlur(faded.surface(), 5, BlurEdges::Transparent);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(pixel(c, x, y) >> 24, 255u) << x << "," << y;
  EXPECT_EQ(pixel(c, 0, 0), 0xFFFF0000u);  // the far corners keep their own colour
  EXPECT_EQ(pixel(c, 23, 15), 0xFF0000FFu);
  EXPECT_LT(pixel(faded, 0, 0) >> 24, 255u);
  // Across the seam the colours mix.
  const std::uint32_t seam = pixel(c, 12, 8);
  EXPECT_GT((seam >> 16) & 0xFF, 0u);
  EXPECT_GT(seam & 0xFF, 0u);
}

}  // namespace
}  // namespace toolkit
#endif
