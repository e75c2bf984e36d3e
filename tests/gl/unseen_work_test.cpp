// The GL backend leaves out work that no pixel shows: blending and the alpha test for
// opaque draws, fully transparent draws, depth clears of an untouched depth buffer. These
// cases are where leaving it out would change the picture.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene.h"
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

}  // namespace
