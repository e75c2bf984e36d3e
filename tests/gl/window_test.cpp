// The shown window: toggling between full screen and windowed (as F1 does through the
// game's message hook) keeps every handle valid and the picture the same.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "gl/support/gl_engine.h"

namespace {

using engine::Rect;
using gltest::Colour;

class Window : public gltest::GlEngine {
 protected:
  // The Window backend needs a display: run under xvfb-run.
  void SetUp() override { start(engine::VideoBackend::Window); }

  // Draws the 2x1 texture through the batch and reads the two halves back.
  void drawAndCheck(engine::Handle batch, const char* when) {
    engine::scene::clear(engine::scene::kClearTarget, 0xFF000000, 1, 0);
    engine::sprite::reset(batch);
    engine::sprite::queue(batch, Rect{0, 0, 320, 240}, 32767, Rect{0, 0, 2, 1}, 0xFFFFFFFF);
    engine::sprite::render(batch);
    grab();
    EXPECT_TRUE(gltest::near(pixel(100, 240), Colour{255, 0, 0}, 0)) << when;
    EXPECT_TRUE(gltest::near(pixel(540, 240), Colour{0, 0, 255}, 0)) << when;
    engine::app::present();
  }
};

TEST_F(Window, ToggleKeepsTexturesAndBatchesValid) {
  const auto pixels = gltest::pixelsOf(2, 1, {0xFF0000FFu, 0x0000FFFFu});
  const engine::Handle tex = engine::texture::createFromPixels(2, 1, pixels.data());
  const engine::Handle batch = engine::sprite::create(8);
  engine::sprite::setTexture(batch, tex);
  ASSERT_FALSE(engine::app::windowed());  // the game starts full screen
  drawAndCheck(batch, "full screen");

  // What the game's hook does on every F1 key-down, with the message pump in between.
  for (int i = 0; i < 3; ++i) {
    engine::app::toggleWindowed();
    EXPECT_EQ(engine::app::windowed(), i % 2 == 0);
    ASSERT_TRUE(engine::app::pump());
    EXPECT_EQ(engine::texture::width(tex), 2);
    drawAndCheck(batch, engine::app::windowed() ? "windowed" : "full screen again");
  }
}

}  // namespace
