// A shown 640x480 window is drawn into directly, where the other backends draw into a
// framebuffer object: the same frame reads back the same either way, a 3D depth test and
// a change of depth buffer in the middle of a frame included.
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_directory.h"
#include "engine/app.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sprite3d.h"
#include "engine/texture.h"
#include "gl/support/gl_engine.h"

namespace {

using engine::Rect;

struct Picture {
  std::vector<std::uint8_t> rgb;
  bool ok = false;
};

// Starts the backend (a 640x480 window for Window), draws one frame and reads it back.
Picture drawFrame(engine::VideoBackend backend, bool switchDepth) {
  Picture picture;
  // The engine works in its data root: the test's own directory comes back at the end.
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path root = testsupport::freshTestDirectory("vt_present");
  engine::AppSettings settings;
  settings.video = backend;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = true;
  settings.dataRoot = root.string() + "/";
  settings.deterministicWorkers = true;
  if (!engine::app::start(settings)) {
    engine::app::shutdown();
    std::filesystem::current_path(previous);
    return picture;
  }
  const auto texels = gltest::pixelsOf(2, 1, {0xFF0000FFu, 0x0000FFFFu});  // red | blue
  const engine::Handle texture = engine::texture::createFromPixels(2, 1, texels.data());
  const engine::Handle batch = engine::sprite3d::create(16);
  engine::sprite3d::setTexture(batch, texture);
  const engine::Handle camera = engine::camera::create();
  engine::camera::setProjection(camera, 1.0f, 0.1f, 100.0f, 4.0f / 3.0f);
  engine::camera::setView(camera, {0, 0, -3}, {0, 0, 0});
  engine::camera::update(camera);
  engine::camera::apply(camera);
  const engine::Handle depth = engine::scene::createDepthBuffer(640, 480);
  engine::scene::setDepthBuffer(depth);
  // As in the game: the buffer is set at start, and the frames come after a present.
  engine::app::pump();
  engine::app::present();

  engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth | engine::scene::kClearStencil,
                       0xFF203040u, 1.0f, 0);
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  engine::scene::fillRect(20, 20, 140, 100, 0x8040FF40u);
  engine::scene::setState(engine::scene::State::DepthTest, true);
  engine::scene::setState(engine::scene::State::DepthWrite, true);
  engine::sprite3d::begin(batch);
  engine::sprite3d::queueFacing(batch, {0, 0, 0}, 1, 1, Rect{0, 0, 1, 1}, 0xFFFFFFFF);  // near, red
  engine::sprite3d::render(batch);
  engine::Handle other = engine::kNone;
  if (switchDepth) {
    // A second depth buffer, fresh: the big far quad shows whole...
    other = engine::scene::createDepthBuffer(640, 480);
    engine::scene::setDepthBuffer(other);
    engine::scene::clear(engine::scene::kClearDepth, 0, 1.0f, 0);
    engine::sprite3d::begin(batch);
    engine::sprite3d::queueFacing(batch, {0.8f, 0.6f, 2}, 1, 1, Rect{1, 0, 1, 1}, 0xFFFFFFFF);
    engine::sprite3d::render(batch);
    // ...and back on the first, the near quad's depth still hides what is behind it.
    engine::scene::setDepthBuffer(depth);
  }
  engine::sprite3d::begin(batch);
  engine::sprite3d::queueFacing(batch, {0, 0, 1}, 3, 3, Rect{1, 0, 1, 1}, 0x80FFFFFFu);  // far, blue
  engine::sprite3d::render(batch);

  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  picture.ok = engine::scene::readPixels(rgba, w, h) && w == 640 && h == 480;
  for (std::size_t i = 0; i < rgba.size(); i += 4) picture.rgb.insert(picture.rgb.end(), &rgba[i], &rgba[i] + 3);
  engine::app::present();
  if (other != engine::kNone) engine::scene::releaseDepthBuffer(other);
  engine::scene::releaseDepthBuffer(depth);
  engine::app::shutdown();
  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return picture;
}

TEST(Present, AFrameDrawnStraightIntoTheWindowReadsAsOneDrawnOffScreen) {
  for (bool switchDepth : {false, true}) {
    const Picture offscreen = drawFrame(engine::VideoBackend::Offscreen, switchDepth);
    const Picture window = drawFrame(engine::VideoBackend::Window, switchDepth);
    ASSERT_TRUE(offscreen.ok && window.ok) << "the GL tests need a display (xvfb-run -a)";
    // The red near quad's centre, the blue far quad around it, the translucent rectangle.
    const auto at = [&](const Picture& p, int x, int y) {
      const std::size_t i = (std::size_t(y) * 640 + std::size_t(x)) * 3;
      return gltest::Colour{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
    };
    EXPECT_TRUE(gltest::near(at(offscreen, 320, 240), gltest::Colour{255, 0, 0}, 0)) << switchDepth;
    EXPECT_EQ(at(offscreen, 320, 240).r, at(window, 320, 240).r);
    EXPECT_TRUE(offscreen.rgb == window.rgb) << "the two pictures differ, depth switch " << switchDepth;
  }
}

}  // namespace
