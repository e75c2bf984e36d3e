/*
 * Runs the engine with OpenGL in a fresh directory for one test and lets the test check the
 * picture it drew. The root is filled through prepareRoot before the engine starts; TearDown stops
 * the engine, then leaves and deletes that directory. Call grab after drawing: pixel and save work
 * on the copy it keeps in frame_, not on the live back buffer.
 */
#include "gl/support/gl_engine.h"

#include <cstdlib>

#include <stb/stb_image_write.h>

#include "common/test_directory.h"
#include "engine/scene.h"

namespace gltest {

void GlEngine::start(engine::VideoBackend backend) {
  previousDirectory_ = std::filesystem::current_path();
  root_ = testsupport::freshTestDirectory("vt_gl");
  prepareRoot();
  engine::AppSettings settings;
  settings.video = backend;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = backend != engine::VideoBackend::Window;
  settings.dataRoot = root_.string() + "/";
  settings.deterministicWorkers = true;
  started_ = engine::app::start(settings);
  // A failed assertion returns from start only, so a derived SetUp that goes on to use the engine
  // must check HasFatalFailure first.
  ASSERT_TRUE(started_) << "NO OPENGL 3.3 CONTEXT: the GL tests need a display (xvfb-run -a) or SDL's offscreen "
                           "driver with Mesa; see the engine's log lines above for the reason. DISPLAY="
                        << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)");
}

void GlEngine::TearDown() {
  if (started_) engine::app::shutdown();
  started_ = false;
  if (!previousDirectory_.empty()) std::filesystem::current_path(previousDirectory_);
  // With an error code, a failed removal does not throw out of TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void GlEngine::writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  testsupport::writeFileUnder(root_, relative,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void GlEngine::writeText(const std::string& relative, const std::string& text) {
  writeFile(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void GlEngine::grab() {
  int w = 0, h = 0;
  ASSERT_TRUE(engine::scene::readPixels(frame_, w, h));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
}

Colour GlEngine::pixel(int x, int y) const {
  if (frame_.size() != 640u * 480u * 4u || x < 0 || y < 0 || x >= 640 || y >= 480) return Colour{-1, -1, -1, -1};
  // Rows are 640 pixels of 4 bytes: (320, 240) begins at byte (240 * 640 + 320) * 4 = 615680.
  const std::uint8_t* p = &frame_[(std::size_t(y) * 640 + std::size_t(x)) * 4];
  return Colour{p[0], p[1], p[2], p[3]};
}

void GlEngine::save(const std::string& path) const {
  if (frame_.size() == 640u * 480u * 4u) stbi_write_png(path.c_str(), 640, 480, 4, frame_.data(), 640 * 4);
}

std::vector<std::uint8_t> pixelsOf(int width, int height, const std::vector<std::uint32_t>& rgbaWords) {
  std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
  // Surplus words are dropped; pixels without a word stay 0, transparent black.
  for (std::size_t i = 0; i < rgbaWords.size() && i * 4 < out.size(); ++i) {
    const std::uint32_t w = rgbaWords[i];
    // Red is the top byte whatever the machine's byte order: 0xFF0000FF gives 255, 0, 0, 255.
    out[i * 4] = std::uint8_t(w >> 24);
    out[i * 4 + 1] = std::uint8_t(w >> 16);
    out[i * 4 + 2] = std::uint8_t(w >> 8);
    out[i * 4 + 3] = std::uint8_t(w);
  }
  return out;
}

::testing::AssertionResult near(const Colour& a, const Colour& e, int tolerance) {
  // Alpha takes no part in the comparison.
  if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << a.r << ", " << a.g << ", " << a.b << "), expected (" << e.r
                                       << ", " << e.g << ", " << e.b << ")";
}

}  // namespace gltest
