// Camera-facing 3D sprites on the GL backend: the quad lands where the camera's view and
// projection put its corners, a negative width mirrors it, and it faces a tilted camera.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sprite3d.h"
#include "engine/texture.h"
#include "gl/support/gl_engine.h"

namespace {

using engine::Rect;
using gltest::Colour;

class Draw3D : public gltest::GlEngine {
 protected:
  void SetUp() override {
    GlEngine::SetUp();
    if (HasFatalFailure()) return;
    const auto pixels = gltest::pixelsOf(2, 1, {0xFF0000FFu, 0x0000FFFFu});  // red | blue
    texture_ = engine::texture::createFromPixels(2, 1, pixels.data());
    batch_ = engine::sprite3d::create(16);
    engine::sprite3d::setTexture(batch_, texture_);
    camera_ = engine::camera::create();
    engine::camera::setProjection(camera_, glm::radians(60.0f), 0.1f, 100.0f, 4.0f / 3.0f);
    engine::scene::setState(engine::scene::State::DepthTest, true);
    engine::scene::setState(engine::scene::State::DepthWrite, true);
    engine::scene::setBlend(engine::scene::kBlendAlpha);
  }
  void look(const glm::vec3& eye, const glm::vec3& target) {
    engine::camera::setView(camera_, eye, target);
    engine::camera::update(camera_);
    engine::camera::apply(camera_);
  }
  // Back-buffer pixel of a world point under the current camera.
  glm::vec2 project(const glm::vec3& p) const {
    const engine::Handle cam = engine::camera::current();
    const glm::vec4 clip = engine::camera::projection(cam) * engine::camera::view(cam) * glm::vec4(p, 1.0f);
    return {(clip.x / clip.w + 1.0f) * 320.0f, (1.0f - clip.y / clip.w) * 240.0f};
  }
  void drawFacing(float width, float height) {
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
    engine::sprite3d::begin(batch_);
    engine::sprite3d::queueFacing(batch_, glm::vec3(0, 0, 0), width, height, Rect{0, 0, 2, 1}, 0xFFFFFFFF);
    engine::sprite3d::end(batch_);
    engine::sprite3d::render(batch_);
    grab();
  }
  engine::Handle texture_ = engine::kNone, batch_ = engine::kNone, camera_ = engine::kNone;
};

TEST_F(Draw3D, FacingQuadCoversItsProjectedCornersAndMirrors) {
  look({0, 0, -3}, {0, 0, 0});
  const glm::vec2 tl = project({-0.5f, 0.5f, 0}), br = project({0.5f, -0.5f, 0});
  const int midY = int((tl.y + br.y) / 2);
  const int leftQuarter = int(tl.x + (br.x - tl.x) * 0.25f), rightQuarter = int(tl.x + (br.x - tl.x) * 0.75f);
  const Colour red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};

  drawFacing(1, 1);
  save("/tmp/vt_gl_facing.png");
  EXPECT_TRUE(gltest::near(pixel(leftQuarter, midY), red, 0));
  EXPECT_TRUE(gltest::near(pixel(rightQuarter, midY), blue, 0));
  EXPECT_TRUE(gltest::near(pixel(int(tl.x) - 3, midY), black, 0));
  EXPECT_TRUE(gltest::near(pixel(int(br.x) + 3, midY), black, 0));
  EXPECT_TRUE(gltest::near(pixel(leftQuarter, int(tl.y) - 3), black, 0));
  EXPECT_TRUE(gltest::near(pixel(leftQuarter, int(br.y) + 3), black, 0));

  drawFacing(-1, 1);  // mirrored left to right
  EXPECT_TRUE(gltest::near(pixel(leftQuarter, midY), blue, 0));
  EXPECT_TRUE(gltest::near(pixel(rightQuarter, midY), red, 0));
}

// Seen from 45 degrees above, a facing square still shows as a square; drawn flat in the
// xy plane it would be foreshortened to about 0.7 of its height.
TEST_F(Draw3D, FacingQuadTurnsTowardsATiltedCamera) {
  look({0, 4, -4}, {0, 0, 0});
  drawFacing(1, 1);
  int left = 640, right = -1, top = 480, bottom = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (pixel(x, y).r > 128 || pixel(x, y).b > 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GT(right, left);
  const float w = float(right - left + 1), h = float(bottom - top + 1);
  EXPECT_NEAR(h / w, 1.0f, 0.05f) << w << " x " << h;
}

// A quad placed by a world matrix turned a quarter about z: its left half (red) points
// down the world's y axis, so it shows below the right half (blue).
TEST_F(Draw3D, WorldMatrixPlacesAndTurnsTheQuad) {
  look({0, 0, -3}, {0, 0, 0});
  const glm::mat4 world =
      glm::rotate(glm::translate(glm::mat4(1.0f), {0.25f, 0, 0}), glm::radians(90.0f), glm::vec3(0, 0, 1));
  engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
  engine::sprite3d::begin(batch_);
  engine::sprite3d::queue(batch_, world, 1, 1, Rect{0, 0, 2, 1}, 0xFFFFFFFF);
  engine::sprite3d::render(batch_);
  grab();
  const glm::vec2 above = project({0.25f, 0.25f, 0}), below = project({0.25f, -0.25f, 0});
  EXPECT_TRUE(gltest::near(pixel(int(above.x), int(above.y)), Colour{0, 0, 255}, 0));
  EXPECT_TRUE(gltest::near(pixel(int(below.x), int(below.y)), Colour{255, 0, 0}, 0));
  const glm::vec2 leftOfIt = project({-0.35f, 0, 0});
  EXPECT_TRUE(gltest::near(pixel(int(leftOfIt.x), int(leftOfIt.y)), Colour{0, 0, 0}, 0));
}

// Two facing quads in one batch, the far (blue) one queued after the near (red) one, into
// the 640x480 depth buffer made as the game makes it: with the depth test on the near quad
// stays in front; with it off, the later quad covers it.
TEST_F(Draw3D, DepthTestKeepsTheNearerQuadInFront) {
  const engine::Handle depth = engine::scene::createDepthBuffer(640, 480);
  ASSERT_NE(depth, engine::kNone);
  engine::scene::setDepthBuffer(depth);
  look({0, 0, -3}, {0, 0, 0});
  const glm::vec2 centre = project({0, 0, 0});
  for (bool test : {true, false}) {
    engine::scene::setState(engine::scene::State::DepthTest, test);
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
    engine::sprite3d::begin(batch_);
    engine::sprite3d::queueFacing(batch_, {0, 0, 0}, 1, 1, Rect{0, 0, 1, 1}, 0xFFFFFFFF);   // red texel
    engine::sprite3d::queueFacing(batch_, {0, 0, 2}, 4, 4, Rect{1, 0, 1, 1}, 0xFFFFFFFF);   // blue texel
    engine::sprite3d::render(batch_);
    grab();
    EXPECT_TRUE(gltest::near(pixel(int(centre.x), int(centre.y)), test ? Colour{255, 0, 0} : Colour{0, 0, 255}, 0))
        << "depth test " << test;
  }
  engine::scene::releaseDepthBuffer(depth);
}

}  // namespace
