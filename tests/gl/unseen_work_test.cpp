// The GL backend leaves out work that no pixel shows: blending and the alpha test for
// opaque draws, fully transparent draws, depth clears of an untouched depth buffer. These
// cases are where leaving it out would change the picture.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "engine/texture.h"
#include "gl/support/gl_engine.h"

namespace {

using engine::Rect;
using engine::scene::State;
using gltest::Colour;

class UnseenWork : public gltest::GlEngine {
 protected:
  void SetUp() override {
    GlEngine::SetUp();
    if (HasFatalFailure()) return;
    const auto pixels = gltest::pixelsOf(2, 1, {0xFF0000FFu, 0x0000FFFFu});  // opaque red | blue
    texture_ = engine::texture::createFromPixels(2, 1, pixels.data());
    batch_ = engine::sprite3d::create(16);
    engine::sprite3d::setTexture(batch_, texture_);
    camera_ = engine::camera::create();
    engine::camera::setProjection(camera_, glm::radians(60.0f), 0.1f, 100.0f, 4.0f / 3.0f);
    engine::camera::setView(camera_, {0, 0, -3}, {0, 0, 0});
    engine::camera::update(camera_);
    engine::camera::apply(camera_);
    engine::scene::setState(State::DepthTest, true);
    engine::scene::setState(State::DepthWrite, true);
    engine::scene::setState(State::AlphaBlend, true);
    engine::scene::setState(State::AlphaTest, false);
    engine::scene::setBlend(engine::scene::kBlendAlpha);
  }
  // One facing quad of the red (texel 0) or blue (texel 1) colour at depth z.
  void quad(float z, int texel, engine::Argb colour) {
    engine::sprite3d::begin(batch_);
    engine::sprite3d::queueFacing(batch_, {0, 0, z}, 1, 1, Rect{float(texel), 0, 1, 1}, colour);
    engine::sprite3d::render(batch_);
  }
  // Back-buffer pixel of a world point.
  glm::ivec2 project(const glm::vec3& p) const {
    const engine::Handle cam = engine::camera::current();
    const glm::vec4 clip = engine::camera::projection(cam) * engine::camera::view(cam) * glm::vec4(p, 1.0f);
    return {int((clip.x / clip.w + 1.0f) * 320.0f), int((1.0f - clip.y / clip.w) * 240.0f)};
  }
  Colour centre() {
    grab();
    return pixel(320, 240);
  }
  void clearAll(engine::Argb colour) {
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth | engine::scene::kClearStencil,
                         colour, 1, 0);
  }
  engine::Handle texture_ = engine::kNone, batch_ = engine::kNone, camera_ = engine::kNone;
};

// An opaque texture does not make the draw opaque: the vertex alpha still blends or cuts
// the fragment out, and a fully transparent draw that writes depth still hides what lies
// behind it.
TEST_F(UnseenWork, VertexAlphaStillBlendsCutsAndWritesDepth) {
  const Colour green{0, 255, 0}, half{128, 127, 0}, red{255, 0, 0};
  struct Case {
    const char* what;
    engine::Argb colour;
    bool blend, alphaTest;
    Colour expected;
  } cases[] = {
      {"opaque, blended", 0xFFFFFFFFu, true, false, red},
      {"opaque, alpha test", 0xFFFFFFFFu, false, true, red},
      {"half alpha, blended", 0x80FFFFFFu, true, false, half},
      {"quarter alpha, alpha test", 0x40FFFFFFu, false, true, green},
      {"three quarters, alpha test", 0xC0FFFFFFu, false, true, red},
      {"clear, blended", 0x00FFFFFFu, true, false, green},
      {"clear, alpha test", 0x00FFFFFFu, false, true, green},
  };
  for (const Case& c : cases) {
    engine::scene::setState(State::AlphaBlend, c.blend);
    engine::scene::setState(State::AlphaTest, c.alphaTest);
    clearAll(0xFF00FF00u);
    quad(0, 0, c.colour);
    EXPECT_TRUE(gltest::near(centre(), c.expected, 2)) << c.what;
  }

  // The clear quad in front, then an opaque blue one behind it: depth written by the clear
  // one hides the blue one, unless it wrote none.
  engine::scene::setState(State::AlphaBlend, true);
  engine::scene::setState(State::AlphaTest, false);
  for (bool depthWrite : {true, false}) {
    engine::scene::setState(State::DepthWrite, depthWrite);
    clearAll(0xFF00FF00u);
    quad(0, 0, 0x00FFFFFFu);
    engine::scene::setState(State::DepthWrite, true);
    quad(2, 1, 0xFFFFFFFFu);
    EXPECT_TRUE(gltest::near(centre(), depthWrite ? green : Colour{0, 0, 255}, 0)) << "depth write " << depthWrite;
  }
}

// A depth clear after a draw that wrote depth clears it; one over a buffer nothing wrote
// since the last clear matters only when it clears to another value.
TEST_F(UnseenWork, DepthClearsHoldAfterDrawsAndNewValues) {
  const Colour black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
  // Near red writes depth, the depth is cleared, far blue is drawn over it.
  clearAll(0xFF000000u);
  quad(0, 0, 0xFFFFFFFFu);
  engine::scene::clear(engine::scene::kClearDepth, 0, 1, 0);
  quad(2, 1, 0xFFFFFFFFu);
  EXPECT_TRUE(gltest::near(centre(), blue, 0));

  // Nothing written since the clear to 1; a clear to 0 then hides every quad (LEQUAL), a
  // clear to 1 again hides none.
  for (float depth : {0.0f, 1.0f}) {
    clearAll(0xFF000000u);
    engine::scene::clear(engine::scene::kClearDepth, 0, depth, 0);
    quad(0, 0, 0xFFFFFFFFu);
    EXPECT_TRUE(gltest::near(centre(), depth == 0.0f ? black : red, 0)) << "cleared to " << depth;
  }

  // A draw with the depth test on but its writes off leaves depth as it was: the far quad
  // drawn after the clear is not hidden by the near one.
  clearAll(0xFF000000u);
  engine::scene::setState(State::DepthWrite, false);
  quad(0, 0, 0xFFFFFFFFu);
  engine::scene::setState(State::DepthWrite, true);
  engine::scene::clear(engine::scene::kClearDepth, 0, 1, 0);
  quad(2, 1, 0xFFFFFFFFu);
  EXPECT_TRUE(gltest::near(centre(), blue, 0));
}

// A batch uploaded again with fewer quads draws only those: the quads left in its store
// from the upload before do not show.
TEST_F(UnseenWork, FewerQuadsAfterMoreDrawOnlyTheNewOnes) {
  clearAll(0xFF000000u);
  engine::sprite3d::begin(batch_);
  engine::sprite3d::queueFacing(batch_, {-1, 0, 0}, 1, 1, Rect{0, 0, 1, 1}, 0xFFFFFFFF);
  engine::sprite3d::queueFacing(batch_, {1, 0, 0}, 1, 1, Rect{1, 0, 1, 1}, 0xFFFFFFFF);
  engine::sprite3d::render(batch_);
  grab();
  const glm::ivec2 first = project({-1, 0, 0}), second = project({1, 0, 0});
  EXPECT_TRUE(gltest::near(pixel(first.x, first.y), Colour{255, 0, 0}, 0));
  EXPECT_TRUE(gltest::near(pixel(second.x, second.y), Colour{0, 0, 255}, 0));

  clearAll(0xFF000000u);
  engine::sprite3d::begin(batch_);
  engine::sprite3d::queueFacing(batch_, {-1, 0, 0}, 1, 1, Rect{0, 0, 1, 1}, 0xFFFFFFFF);
  engine::sprite3d::render(batch_);
  grab();
  EXPECT_TRUE(gltest::near(pixel(first.x, first.y), Colour{255, 0, 0}, 0));
  EXPECT_TRUE(gltest::near(pixel(second.x, second.y), Colour{0, 0, 0}, 0));
}

// A sheet whose left half is opaque and right half fully transparent: a quad taken from
// the left half covers the background, one that reaches into the right half (or, filtered
// linearly, only touches its edge) lets the background through there.
TEST_F(UnseenWork, QuadsOfASheetBlendWhereTheirTexelsAreTransparent) {
  // Texels red, red (opaque), green, green (alpha 0).
  const auto pixels = gltest::pixelsOf(4, 1, {0xFF0000FFu, 0xFF0000FFu, 0x00FF0000u, 0x00FF0000u});
  const engine::Handle sheet = engine::texture::createFromPixels(4, 1, pixels.data());
  const engine::Handle batch = engine::sprite::create(4);
  engine::sprite::setTexture(batch, sheet);
  const Colour red{255, 0, 0}, blue{0, 0, 255};
  struct Case {
    const char* what;
    float srcWidth;
    bool linear;
    Colour left, right;  // first and last pixel column of the quad
  } cases[] = {
      {"opaque texels, nearest", 2, false, red, red},
      {"half transparent, nearest", 4, false, red, blue},
      // Half way between a red and a transparent green texel: (129, 126, 0) at alpha 0.51
      // over blue; drawn without blending it would show no blue.
      {"opaque texels, linear", 2, true, red, Colour{65, 64, 126}},
  };
  for (const Case& c : cases) {
    engine::scene::setFilter2D(c.linear ? engine::scene::Filter::Linear : engine::scene::Filter::Point);
    engine::scene::clear(engine::scene::kClearTarget, 0xFF0000FFu, 1, 0);
    engine::sprite::reset(batch);
    engine::sprite::queue(batch, Rect{0, 0, 80, 20}, 32767, Rect{0, 0, c.srcWidth, 1}, 0xFFFFFFFF);
    engine::sprite::upload(batch);
    engine::sprite::render(batch);
    grab();
    EXPECT_TRUE(gltest::near(pixel(0, 20), c.left, 2)) << c.what;
    EXPECT_TRUE(gltest::near(pixel(159, 20), c.right, 3)) << c.what;
  }
  engine::scene::setFilter2D(engine::scene::Filter::Point);
  engine::sprite::release(batch);
  engine::texture::release(sheet);
}

}  // namespace
