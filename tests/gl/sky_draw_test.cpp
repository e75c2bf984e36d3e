// A shipped sky drawn as the game draws its background (game/background.h), from the eye
// and with the projection of play: it fills the whole view in every direction, with sky
// above and ground below a horizon that stands just above the farthest row of ground
// objects, and it leaves the depth buffer clear for everything drawn after it.
#include <filesystem>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/model.h"
#include "engine/scene.h"
#include "game/background.h"
#include "gl/support/gl_engine.h"

namespace {

using gltest::Colour;

// A red square 40 units wide, 1,000 ahead: beyond the dome, so only a cleared depth buffer
// lets it show over the sky.
constexpr const char* kFarSquare = R"(xof 0303txt 0032
Material Red { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Mesh Square {
 4; -20;20;1000;, 20;20;1000;, 20;-20;1000;, -20;-20;1000;;
 1; 4;0,1,2,3;;
 MeshMaterialList { 1; 1; 0;; {Red} }
}
)";

// The view of play with the craft at rest: the eye 15 above the ground, looking at the
// craft 4 ahead and a little below; 60 degrees high, 4:3, near 0.1, far 2,000.
const glm::vec3 kEye(0, 15, 0);
const glm::vec3 kTarget(0, 14.34f, 4);

class SkyDraw : public gltest::GlEngine {
 protected:
  void prepareRoot() override {
    const std::filesystem::path pack = std::filesystem::path(VT_GAME_DIR) / "qx.p";
    ASSERT_TRUE(std::filesystem::exists(pack)) << pack;
    std::filesystem::copy_file(pack, root_ / "qx.p");
  }
  void SetUp() override {
    GlEngine::SetUp();
    if (HasFatalFailure()) return;
    sky_ = engine::model::createFromFile("mesh/bg01.x");
    ASSERT_NE(sky_, engine::kNone);
    setUpBackground(sky_);
    camera_ = engine::camera::create();
    engine::camera::setProjection(camera_, std::numbers::pi_v<float> / 3, 0.1f, 2000.0f, 4.0f / 3.0f);
    engine::camera::setView(camera_, kEye, kTarget);
    engine::camera::update(camera_);
    engine::camera::apply(camera_);
  }
  void drawSky() {
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
    engine::scene::setState(engine::scene::State::DepthTest, true);
    engine::scene::setState(engine::scene::State::DepthWrite, true);
    drawBackground(sky_, engine::camera::eye(camera_));
  }
  // The first row, from the top, where the middle column turns from sky to ground
  // (the grassland's green outweighs its blue); -1 when none does.
  int horizonRow() const {
    for (int y = 0; y < 480; ++y) {
      const Colour c = pixel(320, y);
      if (c.g > c.b + 20) return y;
    }
    return -1;
  }
  static bool black(const Colour& c) { return c.r + c.g + c.b < 24; }

  engine::Handle sky_ = engine::kNone, camera_ = engine::kNone;
};

TEST_F(SkyDraw, FillsTheViewWithSkyAboveAndGroundBelow) {
  drawSky();
  grab();
  save("/tmp/vt_gl_sky.png");
  for (int y = 0; y < 480; y += 6) {
    for (int x = 0; x < 640; x += 6) ASSERT_FALSE(black(pixel(x, y))) << "a gap at " << x << ", " << y;
  }
  const Colour top = pixel(320, 20), bottom = pixel(320, 460);
  EXPECT_GT(top.b, top.g) << "blue sky at the top";
  EXPECT_GT(bottom.g, bottom.b) << "green ground at the bottom";
  // The farthest row of ground objects (147 ahead, on the ground) is drawn about 3 degrees
  // above the middle of the picture; the horizon stands above it, within 6 degrees.
  const glm::vec4 clip = engine::camera::projection(camera_) * engine::camera::view(camera_) * glm::vec4(0, 0, 147, 1);
  const int farRow = int(240 - clip.y / clip.w * 240);
  const int horizon = horizonRow();
  EXPECT_LT(horizon, farRow);
  EXPECT_GT(horizon, farRow - 60);
}

// The game-over turn swings the view all the way round, and the craft's climbs tip it far
// up and down: the dome is there in every direction.
TEST_F(SkyDraw, CoversEveryDirectionTheCameraTurnsTo) {
  const glm::vec3 looks[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0.01f}, {0, -1, 0.01f}};
  for (const glm::vec3& d : looks) {
    engine::camera::setView(camera_, kEye, kEye + d);
    engine::camera::update(camera_);
    drawSky();
    grab();
    for (int y = 0; y < 480; y += 8) {
      for (int x = 0; x < 640; x += 8) {
        ASSERT_FALSE(black(pixel(x, y))) << "looking along (" << d.x << ", " << d.y << ", " << d.z << "), a gap at "
                                         << x << ", " << y;
      }
    }
  }
}

TEST_F(SkyDraw, LeavesTheDepthClearForWhatIsDrawnAfter) {
  writeText("mesh/far_square.x", kFarSquare);
  const engine::Handle square = engine::model::createFromFile("mesh/far_square.x");
  ASSERT_NE(square, engine::kNone);
  engine::camera::setView(camera_, kEye, kEye + glm::vec3(0, 0, 1));
  engine::camera::update(camera_);
  drawSky();
  engine::model::resetTransform(square);
  engine::model::setPosition(square, kEye);
  engine::model::updateTransform(square);
  engine::model::render(square);
  grab();
  EXPECT_TRUE(gltest::near(pixel(320, 240), Colour{255, 0, 0}, 0));
  engine::model::release(square);
}

}  // namespace
