// The generators' canvas: it reports a surface cairo could not make, clears, hands out
// straight-alpha pixels, and draws other canvases in device pixels.
#include <gtest/gtest.h>

#if TOOLKIT_BUILT
#include "toolkit/blur.h"
#include "toolkit/canvas.h"

namespace toolkit {
namespace {

// A negative width makes cairo return a surface in an error state. The blurs get that surface with
// no check by the caller, in both edge modes and in the sprite variant, and image() must give an
// empty vector.
TEST(Canvas, ReportsASurfaceCairoCouldNotMakeAndBlursItHarmlessly) {
  Canvas bad(-4, 10);
  EXPECT_FALSE(bad.ok());
  boxBlur(bad.surface(), 4);
  boxBlur(bad.surface(), 4, BlurEdges::Repeat);
  spriteBoxBlur(bad.surface(), 4);
  EXPECT_TRUE(bad.image().rgba.empty());
  EXPECT_TRUE(Canvas(8, 8).ok());
}

TEST(Canvas, AntialiasIsTheCallersChoice) {
  // The temporary canvas lives until the end of the full expression, so its context is still valid
  // inside the getter.
  EXPECT_EQ(cairo_get_antialias(Canvas(4, 4).cr()), CAIRO_ANTIALIAS_DEFAULT);
  EXPECT_EQ(cairo_get_antialias(Canvas(4, 4, CAIRO_ANTIALIAS_BEST).cr()), CAIRO_ANTIALIAS_BEST);
}

TEST(Canvas, ImageIsStraightAlphaAndClearEmptiesIt) {
  Canvas c(2, 1);
  cairo_set_source_rgba(c.cr(), 1.0, 0.0, 0.0, 0.5);
  cairo_rectangle(c.cr(), 0, 0, 1, 1);
  cairo_fill(c.cr());
  const Image img = c.image();
  // Two pixels of four bytes: index 3 is the alpha of the drawn left pixel, index 7 that of the
  // untouched right one.
  ASSERT_EQ(img.rgba.size(), 8u);
  EXPECT_EQ(img.rgba[0], 255);  // premultiplied 128 of 128 back to full red
  EXPECT_NEAR(img.rgba[3], 128, 1);
  EXPECT_EQ(img.rgba[7], 0);
  c.clear();
  for (std::uint8_t b : c.image().rgba) EXPECT_EQ(b, 0);
}

TEST(Canvas, PaintCanvasPlacesInDevicePixelsWhateverTheTargetsTransform) {
  Canvas dot(1, 1), target(8, 8);
  cairo_set_source_rgb(dot.cr(), 1, 1, 1);
  cairo_paint(dot.cr());
  // If the position went through this scale, the dot would land at (15, 6), outside the 8x8
  // target; if only its size did, it would also cover (6, 2) and (5, 3).
  cairo_scale(target.cr(), 3, 3);
  target.paintCanvas(dot, 5, 2, 1.0, CAIRO_OPERATOR_SOURCE);
  const Image img = target.image();
  auto alpha = [&](int x, int y) { return img.rgba[(static_cast<std::size_t>(y) * 8 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(5, 2), 255);
  EXPECT_EQ(alpha(6, 2), 0);
  EXPECT_EQ(alpha(5, 3), 0);
}

}  // namespace
}  // namespace toolkit
#endif
