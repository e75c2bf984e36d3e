// 2D drawing on the GL backend, checked against pixels computed from the geometry:
// a glyph from a sprite batch, the five blend presets, the alpha test and the 2D perspective.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "gl/support/gl_engine.h"

namespace {

using engine::Rect;
using gltest::Colour;

// Each test starts from point filtering, alpha blending and no alpha test, so that texels reach
// the screen unmixed and many pixels can be compared with tolerance 0. A test that needs another
// state sets it itself.
class Draw2D : public gltest::GlEngine {
 protected:
  void SetUp() override {
    GlEngine::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the calls below would run after a failed start.
    if (HasFatalFailure()) return;
    engine::scene::setFilter2D(engine::scene::Filter::Point);
    engine::scene::setBlend(engine::scene::kBlendAlpha);
    engine::scene::setState(engine::scene::State::AlphaBlend, true);
    engine::scene::setState(engine::scene::State::AlphaTest, false);
  }
};

// An 8x8 glyph: the letter L (column 1 and row 6 set) in an 8x8 cell of a 16x8 atlas whose
// other cell is solid, so that a wrong source rectangle shows.
TEST_F(Draw2D, GlyphFromABatchLandsOnItsPixels) {
  // Texels are written here as RRGGBBAA, while the colours given to clear, queue and fillRect are
  // AARRGGBB.
  std::vector<std::uint32_t> atlas(16 * 8, 0xFFFFFF00u);  // white, transparent
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // The stem is column 1 from row 1 to 6 and the foot is row 6 from column 0 to 5. The rest of
      // the left cell stays transparent.
      const bool cellL = x < 8 && (x == 1 || y == 6) && y >= 1 && y <= 6 && x <= 5;
      if (cellL || x >= 8) atlas[std::size_t(y * 16 + x)] = 0xFFFFFFFFu;
    }
  const auto pixels = gltest::pixelsOf(16, 8, atlas);
  const engine::Handle tex = engine::texture::createFromPixels(16, 8, pixels.data());
  const engine::Handle batch = engine::sprite::create(64);
  engine::sprite::setTexture(batch, tex);
  engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
  engine::sprite::reset(batch);
  // Virtual (100, 50) is back-buffer (200, 100); each texel covers 2x2 pixels.
  engine::sprite::queue(batch, Rect{100, 50, 8, 8}, 32767, Rect{0, 0, 8, 8}, 0xFF00C0FF);
  // The upload is a step of its own here; the perspective test goes from queue straight to render,
  // so both ways are run.
  engine::sprite::upload(batch);
  engine::sprite::render(batch);
  grab();
  save("/tmp/vt_gl_glyph.png");
  const Colour tint{0x00, 0xC0, 0xFF}, black{0, 0, 0};
  // The window reaches 4 pixels beyond the 16x16 glyph on each side, so a shifted or oversized
  // quad is caught too.
  for (int y = 96; y < 120; ++y)
    for (int x = 196; x < 220; ++x) {
      const int tx = (x - 200) / 2, ty = (y - 100) / 2;
      // Integer division rounds towards zero, so x = 199 also gives tx = 0. Without this test the
      // foot would be expected one pixel too far to the left.
      const bool inside = x >= 200 && x < 216 && y >= 100 && y < 116;
      const bool set = inside && (tx == 1 || ty == 6) && ty >= 1 && ty <= 6 && tx <= 5;
      // ASSERT stops at the first wrong pixel, where EXPECT could report up to 576 of them.
      ASSERT_TRUE(gltest::near(pixel(x, y), set ? tint : black, 0)) << "at " << x << ", " << y;
    }
}

struct BlendCase {
  int preset;
  const char* name;
};

// Background (64, 128, 192); source (200, 100, 50) with alpha 128 of 255, drawn as a flat rectangle.
TEST_F(Draw2D, BlendPresetsCombineSourceAndBackground) {
  const double sa = 128.0 / 255.0;
  const double src[3] = {200, 100, 50}, dst[3] = {64, 128, 192};
  const BlendCase cases[] = {{engine::scene::kBlendOpaque, "opaque"},
                             {engine::scene::kBlendAlpha, "alpha"},
                             {engine::scene::kBlendAdd, "additive"},
                             {engine::scene::kBlendMultiply, "multiply"},
                             {engine::scene::kBlendInvert, "invert"}};
  for (const BlendCase& c : cases) {
    engine::scene::clear(engine::scene::kClearTarget, 0xFF4080C0, 1, 0);
    engine::scene::setBlend(c.preset);
    // 0x80C86432 is alpha 128 with (200, 100, 50), the same source as in src and sa.
    engine::scene::fillRect(40, 40, 80, 60, 0x80C86432);
    grab();
    double expected[3];
    for (int i = 0; i < 3; ++i) {
      const double s = src[i] / 255.0, d = dst[i] / 255.0;
      double out = 0;
      // For red, with source 200 and background 64: opaque gives 200, alpha 100.4 + 31.9 = 132,
      // additive 100.4 + 64 = 164, multiply 64 * 200 / 255 = 50 and invert 191 * 200 / 255 = 150.
      // The source alpha counts only in the alpha and additive presets.
      switch (c.preset) {
        case engine::scene::kBlendOpaque: out = s; break;
        case engine::scene::kBlendAlpha: out = s * sa + d * (1 - sa); break;
        case engine::scene::kBlendAdd: out = s * sa + d; break;
        case engine::scene::kBlendMultiply: out = d * s; break;
        case engine::scene::kBlendInvert: out = (1 - d) * s; break;
      }
      expected[i] = std::round(std::min(out, 1.0) * 255.0);
    }
    const Colour want{int(expected[0]), int(expected[1]), int(expected[2])};
    // The rectangle covers pixels 80 to 239 across and 80 to 199 down. So (160, 140) is its
    // middle, (80, 80) its first pixel, and (240, 200) lies just past its far corner, where the
    // background must be untouched.
    EXPECT_TRUE(gltest::near(pixel(160, 140), want)) << c.name;
    EXPECT_TRUE(gltest::near(pixel(80, 80), want)) << c.name << " (top left pixel)";
    EXPECT_TRUE(gltest::near(pixel(79, 80), Colour{64, 128, 192}, 0)) << c.name << " (outside)";
    EXPECT_TRUE(gltest::near(pixel(240, 200), Colour{64, 128, 192}, 0)) << c.name << " (outside)";
  }
}

// A 4x1 texture of white texels with alpha 0, 127, 128 and 255, stretched over 4 columns
// of 20 virtual pixels, drawn opaque on black.
TEST_F(Draw2D, AlphaTestKeepsAlphaFrom128) {
  const auto pixels = gltest::pixelsOf(4, 1, {0xFFFFFF00u, 0xFFFFFF7Fu, 0xFFFFFF80u, 0xFFFFFFFFu});
  const engine::Handle tex = engine::texture::createFromPixels(4, 1, pixels.data());
  // With opaque blending the texel's alpha cannot darken the result, so a black column can only
  // come from the alpha test.
  engine::scene::setBlend(engine::scene::kBlendOpaque);
  // The second pass, with the test off, must show all four columns white, which proves that the
  // quad does cover the columns dropped in the first.
  for (bool test : {true, false}) {
    engine::scene::setState(engine::scene::State::AlphaTest, test);
    engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
    engine::sprite::drawQuad(tex, Rect{0, 0, 80, 20}, 32767, Rect{0, 0, 4, 1}, 0xFFFFFFFF);
    grab();
    for (int column = 0; column < 4; ++column) {
      const bool kept = !test || column >= 2;
      // Each column is 40 pixels wide on the back buffer, and the probe sits in its middle, at 20,
      // 60, 100 and 140, away from the borders between texels.
      EXPECT_TRUE(gltest::near(pixel(column * 40 + 20, 20), kept ? Colour{255, 255, 255} : Colour{0, 0, 0}, 0))
          << "alpha test " << test << ", column " << column;
    }
  }
}

// A square queued at depth 32767 + d moves towards the vanishing point by
// 65535 / (65535 + strength * d).
TEST_F(Draw2D, PerspectiveMovesVerticesTowardsTheVanishingPoint) {
  const auto pixels = gltest::pixelsOf(1, 1, {0xFFFFFFFFu});
  const engine::Handle tex = engine::texture::createFromPixels(1, 1, pixels.data());
  const engine::Handle batch = engine::sprite::create(4);
  engine::sprite::setTexture(batch, tex);
  const float vx = 160, vy = 120, strength = 210;
  // A positive d pulls the square in and shrinks it, 0 leaves it where it is, and a negative d
  // pushes it outwards and enlarges it.
  for (float d : {300.0f, 0.0f, -100.0f}) {
    engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
    // Set before the queue call and kept on through render, then switched off, so the unprojected
    // check after the loop starts with it off.
    engine::scene::setPerspective2D(true, vx, vy, strength);
    engine::sprite::reset(batch);
    engine::sprite::queue(batch, Rect{180, 130, 60, 40}, 32767 + d, Rect{0, 0, 1, 1}, 0xFFFFFFFF);
    engine::sprite::render(batch);
    engine::scene::setPerspective2D(false, 0, 0, 0);
    grab();
    // For d = 300, f = 65535 / 128535 = 0.51, which puts the left edge at 2 * (160 + 20 * 0.51) =
    // 340.4 and the right at 401.6. For d = -100, f is 1.47 and the left edge moves out to 378.9.
    const float f = 65535.0f / (65535.0f + strength * d);
    // Expected edges on the back buffer (x2).
    const float left = 2 * (vx + (180 - vx) * f), right = 2 * (vx + (240 - vx) * f);
    const float top = 2 * (vy + (130 - vy) * f), bottom = 2 * (vy + (170 - vy) * f);
    // Each edge is probed halfway along its length, clear of the corners.
    const int midY = int((top + bottom) / 2), midX = int((left + right) / 2);
    const Colour white{255, 255, 255}, black{0, 0, 0};
    // Edges seldom fall on whole pixels, so the probes keep a pixel or two away on either side.
    // With the left edge at 340.4, pixel 342 must be white and 338 black.
    EXPECT_TRUE(gltest::near(pixel(int(std::ceil(left)) + 1, midY), white, 0)) << "d " << d;
    EXPECT_TRUE(gltest::near(pixel(int(std::floor(left)) - 2, midY), black, 0)) << "d " << d;
    EXPECT_TRUE(gltest::near(pixel(int(std::floor(right)) - 2, midY), white, 0)) << "d " << d;
    EXPECT_TRUE(gltest::near(pixel(int(std::ceil(right)) + 1, midY), black, 0)) << "d " << d;
    EXPECT_TRUE(gltest::near(pixel(midX, int(std::ceil(top)) + 1), white, 0)) << "d " << d;
    EXPECT_TRUE(gltest::near(pixel(midX, int(std::floor(top)) - 2), black, 0)) << "d " << d;
    EXPECT_TRUE(gltest::near(pixel(midX, int(std::ceil(bottom)) + 1), black, 0)) << "d " << d;
  }
  // With the perspective off, depth changes nothing.
  engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
  engine::sprite::reset(batch);
  engine::sprite::queue(batch, Rect{180, 130, 60, 40}, 32767 + 300, Rect{0, 0, 1, 1}, 0xFFFFFFFF);
  engine::sprite::render(batch);
  grab();
  // The unmoved square starts at pixel (360, 260). Had the depth still counted, its left edge
  // would be at 340 and pixel 359 would be white.
  EXPECT_TRUE(gltest::near(pixel(361, 261), Colour{255, 255, 255}, 0));
  EXPECT_TRUE(gltest::near(pixel(359, 261), Colour{0, 0, 0}, 0));
}

}  // namespace
