// Drawing what comes from files on the GL backend: a .x mesh with its texture (parsed off
// the game thread, uploaded at the first render), PNG textures with a colour key, sheets.
#include <thread>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/camera.h"
#include "engine/model.h"
#include "engine/scene.h"
#include "engine/sheet.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "gl/support/gl_engine.h"

namespace {

using gltest::Colour;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VT_TEST_FIXTURES) + "/xmesh/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FilesGl : public gltest::GlEngine {
 protected:
  glm::vec2 project(const glm::vec3& p) const {
    const engine::Handle cam = engine::camera::current();
    const glm::vec4 clip = engine::camera::projection(cam) * engine::camera::view(cam) * glm::vec4(p, 1.0f);
    return {(clip.x / clip.w + 1.0f) * 320.0f, (1.0f - clip.y / clip.w) * 240.0f};
  }
  void lookAtTheSquare() {
    camera_ = engine::camera::create();
    engine::camera::setProjection(camera_, glm::radians(60.0f), 0.1f, 100.0f, 4.0f / 3.0f);
    engine::camera::setView(camera_, {0.5f, 0, -4}, {0.5f, 0, 0});
    engine::camera::update(camera_);
    engine::camera::apply(camera_);
  }
  engine::Handle camera_ = engine::kNone;
};

// textured.x: a 2x2 square from (-0.5, -1) to (1.5, 1) at z = 0, with quadrants.png beside it.
TEST_F(FilesGl, MeshIsDrawnWithItsTextureTheRightWayRound) {
  writeText("mesh/textured.x", fixture("textured.x"));
  const auto quadrants = gltest::pixelsOf(2, 2, {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu});
  writeFile("mesh/quadrants.png", gltest::encodePng(2, 2, quadrants));

  // Parsing happens off the game thread, as the stage preloader does it.
  engine::Handle model = engine::kNone;
  std::thread loader([&] { model = engine::model::createFromFile("mesh/textured.x"); });
  loader.join();
  ASSERT_NE(model, engine::kNone);
  EXPECT_EQ(engine::model::meshCount(model), 1);

  lookAtTheSquare();
  engine::scene::setFilter3D(engine::scene::Filter::Point);
  engine::scene::setState(engine::scene::State::DepthTest, true);
  engine::scene::setState(engine::scene::State::DepthWrite, true);
  engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
  engine::model::setPosition(model, {0, 0, 0});
  engine::model::setScale(model, {1, 1, 1});
  engine::model::updateTransform(model);
  engine::model::render(model);
  grab();
  save("/tmp/vt_gl_mesh.png");

  const glm::vec2 tl = project({-0.5f, 1, 0}), br = project({1.5f, -1, 0});
  const auto at = [&](float fx, float fy) {
    return pixel(int(tl.x + (br.x - tl.x) * fx), int(tl.y + (br.y - tl.y) * fy));
  };
  EXPECT_TRUE(gltest::near(at(0.25f, 0.25f), Colour{255, 0, 0}, 0)) << "top left";
  EXPECT_TRUE(gltest::near(at(0.75f, 0.25f), Colour{0, 255, 0}, 0)) << "top right";
  EXPECT_TRUE(gltest::near(at(0.25f, 0.75f), Colour{0, 0, 255}, 0)) << "bottom left";
  EXPECT_TRUE(gltest::near(at(0.75f, 0.75f), Colour{255, 255, 255}, 0)) << "bottom right";
  EXPECT_TRUE(gltest::near(pixel(int(tl.x) - 3, int((tl.y + br.y) / 2)), Colour{0, 0, 0}, 0)) << "left of it";
  EXPECT_TRUE(gltest::near(pixel(int(br.x) + 3, int((tl.y + br.y) / 2)), Colour{0, 0, 0}, 0)) << "right of it";

  // Moved by its transform: one unit right, the right edge moves with it.
  engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
  engine::model::setPosition(model, {1, 0, 0});
  engine::model::updateTransform(model);
  engine::model::render(model);
  grab();
  const glm::vec2 movedRight = project({2.5f, 0, 0});
  EXPECT_TRUE(gltest::near(pixel(int(movedRight.x) - 3, int(movedRight.y) - 3), Colour{0, 255, 0}, 0));
  EXPECT_TRUE(gltest::near(pixel(int(movedRight.x) + 3, int(movedRight.y) - 3), Colour{0, 0, 0}, 0));
}

TEST_F(FilesGl, UntexturedMeshTakesItsMaterialColour) {
  writeText("mesh/square.x", fixture("square.x"));
  const engine::Handle model = engine::model::createFromFile("mesh/square.x");
  ASSERT_NE(model, engine::kNone);
  lookAtTheSquare();
  engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
  engine::model::updateTransform(model);
  engine::model::render(model);
  grab();
  const glm::vec2 centre = project({0.5f, 0, 0});
  EXPECT_TRUE(gltest::near(pixel(int(centre.x), int(centre.y)), Colour{255, 64, 0}, 1));
}

// A 2x1 PNG, magenta then green; magenta is the colour key.
TEST_F(FilesGl, ColourKeyMakesItsPixelsTransparent) {
  writeFile("img/keyed.png", gltest::encodePng(2, 1, gltest::pixelsOf(2, 1, {0xFF00FFFFu, 0x00FF00FFu})));
  const engine::Handle tex = engine::texture::createFromFile("img/keyed.png", 0xFFFF00FF);
  ASSERT_NE(tex, engine::kNone);
  EXPECT_EQ(engine::texture::width(tex), 2);
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  engine::scene::clear(engine::scene::kClearTarget, 0xFF0000FF, 1, 0);
  engine::sprite::drawQuad(tex, engine::Rect{0, 0, 320, 240}, 32767, engine::Rect{0, 0, 2, 1}, 0xFFFFFFFF);
  grab();
  EXPECT_TRUE(gltest::near(pixel(160, 240), Colour{0, 0, 255}, 0));
  EXPECT_TRUE(gltest::near(pixel(480, 240), Colour{0, 255, 0}, 0));
}

// Sheets are placed in real pixels: a 2x2 picture at (100, 50), scaled 100 times about
// (100, 50), covers 100..300 x 50..250; turned a quarter clockwise about that corner, its
// top left quadrant lands left of it.
TEST_F(FilesGl, SheetsScaleAndTurnAboutTheirPivot) {
  const auto quadrants = gltest::pixelsOf(2, 2, {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu});
  writeFile("img/sheet.png", gltest::encodePng(2, 2, quadrants));
  const engine::Handle sheet = engine::sheet::createFromFile("img/sheet.png");
  ASSERT_NE(sheet, engine::kNone);
  EXPECT_EQ(engine::sheet::width(sheet), 2);
  engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
  engine::sheet::draw(sheet, 100, 50, 100, 100, 50, 0, 0xFFFFFFFF);
  grab();
  EXPECT_TRUE(gltest::near(pixel(150, 100), Colour{255, 0, 0}, 0));
  EXPECT_TRUE(gltest::near(pixel(250, 100), Colour{0, 255, 0}, 0));
  EXPECT_TRUE(gltest::near(pixel(150, 200), Colour{0, 0, 255}, 0));
  EXPECT_TRUE(gltest::near(pixel(250, 200), Colour{255, 255, 255}, 0));
  EXPECT_TRUE(gltest::near(pixel(305, 100), Colour{0, 0, 0}, 0));

  engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
  engine::sheet::draw(sheet, 100, 50, 100, 100, 50, 16384, 0xFFFFFFFF);
  grab();
  // (x, y) -> pivot + (-(y - pivotY), x - pivotX): the top left quadrant's middle (150, 100)
  // goes to (50, 100), the top right's (250, 100) to (50, 200).
  EXPECT_TRUE(gltest::near(pixel(50, 100), Colour{255, 0, 0}, 0));
  EXPECT_TRUE(gltest::near(pixel(50, 200), Colour{0, 255, 0}, 0));
  EXPECT_TRUE(gltest::near(pixel(150, 100), Colour{0, 0, 0}, 0));
}

}  // namespace
