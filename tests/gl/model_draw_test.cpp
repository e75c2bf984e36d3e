// Models on the GL backend: a small red square ten units ahead of the eye lands where the
// camera puts it, and a turned model (the background's 728-unit tilt about x, a turn about
// y) lands where the turn takes it, the expected place worked out with sines and cosines.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/model.h"
#include "engine/scene.h"
#include "gl/support/gl_engine.h"

namespace {

using gltest::Colour;

// A red square 0.6 wide facing the eye, its centre 10 ahead along +z.
constexpr const char* kSquare = R"(xof 0303txt 0032
Material Red { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Mesh Square {
 4; -0.3;0.3;10.0;, 0.3;0.3;10.0;, 0.3;-0.3;10.0;, -0.3;-0.3;10.0;;
 1; 4;0,1,2,3;;
 MeshMaterialList { 1; 1; 0;; {Red} }
}
)";

class ModelDraw : public gltest::GlEngine {
 protected:
  void SetUp() override {
    GlEngine::SetUp();
    if (HasFatalFailure()) return;
    writeText("mesh/square.x", kSquare);
    model_ = engine::model::createFromFile("mesh/square.x");
    ASSERT_NE(model_, engine::kNone);
    camera_ = engine::camera::create();
    engine::camera::setProjection(camera_, std::numbers::pi_v<float> / 3, 0.1f, 100.0f, 4.0f / 3.0f);
  }
  void look(const glm::vec3& eye) {
    engine::camera::setView(camera_, eye, eye + glm::vec3(0, 0, 1));
    engine::camera::update(camera_);
    engine::camera::apply(camera_);
  }
  void draw() {
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
    engine::model::render(model_);
    grab();
  }
  // Back-buffer pixel of a world point seen from `eye` looking along +z, 60 degrees high, 4:3.
  static glm::ivec2 project(const glm::vec3& eye, const glm::vec3& p) {
    const glm::vec3 d = p - eye;
    const float t = std::tan(std::numbers::pi_v<float> / 6);
    return {int(320.0f + d.x / d.z / (t * 4.0f / 3.0f) * 320.0f), int(240.0f - d.y / d.z / t * 240.0f)};
  }
  bool red(const glm::ivec2& at) const { return gltest::near(pixel(at.x, at.y), Colour{255, 0, 0}, 0); }
  bool black(const glm::ivec2& at) const { return gltest::near(pixel(at.x, at.y), Colour{0, 0, 0}, 0); }

  engine::Handle model_ = engine::kNone, camera_ = engine::kNone;
};

TEST_F(ModelDraw, UnturnedSquareIsAheadOfTheEye) {
  look({0, 0, 0});
  engine::model::updateTransform(model_);
  draw();
  EXPECT_TRUE(red({320, 240}));
  const glm::ivec2 corner = project({0, 0, 0}, {0.3f, 0.3f, 10});
  EXPECT_TRUE(red({corner.x - 2, corner.y + 2}));
  EXPECT_TRUE(black({corner.x + 3, corner.y - 3}));
}

// The background's set-up, then moved to the eye as it is every frame: the square tips
// down by 10 sin(4 degrees), about 29 pixels, and the middle of the picture is empty.
TEST_F(ModelDraw, TiltedBackgroundLandsBelowTheMiddle) {
  const glm::vec3 eye(0, 14, -5);
  look(eye);
  engine::model::resetTransform(model_);
  engine::model::turn(model_, 728, 0, 0);
  engine::model::setPosition(model_, eye);
  engine::model::updateTransform(model_);
  draw();
  save("/tmp/vt_gl_model_tilt.png");
  const float a = 728.0f / 65536.0f * 2.0f * std::numbers::pi_v<float>;
  const glm::ivec2 centre = project(eye, eye + glm::vec3(0, -10 * std::sin(a), 10 * std::cos(a)));
  EXPECT_GT(centre.y, 240 + 25);
  EXPECT_TRUE(red(centre));
  EXPECT_TRUE(black({320, 240}));
  const glm::ivec2 top = project(eye, eye + glm::vec3(0, 0.3f * std::cos(a) - 10 * std::sin(a), 0.3f * std::sin(a) + 10 * std::cos(a)));
  EXPECT_TRUE(red({top.x, top.y + 2}));
  EXPECT_TRUE(black({top.x, top.y - 3}));
}

// A sixteenth of a turn about y takes the square to the right: +z turns towards +x.
TEST_F(ModelDraw, TurnAboutYTakesItRight) {
  look({0, 0, 0});
  engine::model::resetTransform(model_);
  engine::model::turn(model_, 0, 4096, 0);
  engine::model::updateTransform(model_);
  draw();
  const float a = std::numbers::pi_v<float> / 8;
  const glm::ivec2 centre = project({0, 0, 0}, {10 * std::sin(a), 0, 10 * std::cos(a)});
  EXPECT_GT(centre.x, 320 + 100);
  EXPECT_TRUE(red(centre));
  EXPECT_TRUE(black({320, 240}));
  EXPECT_TRUE(black({640 - centre.x, centre.y}));
}

}  // namespace
