// The picture is scaled to the window as the display server has it. On a display without a
// window manager (a cabinet's usual set-up, and the test command's Xvfb) a full-screen
// window keeps its first 640x480 while SDL reports the whole display: a picture scaled to
// SDL's size would fall partly outside the window.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/test_directory.h"
#include "engine/app.h"
#include "engine/video/renderer.h"
#include "gl/support/x_window.h"

namespace {

TEST(RealWindowSize, TheFullScreenWindowIsMeasuredAsTheServerHasIt) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path root = testsupport::freshTestDirectory("vt_real_size");
  engine::AppSettings settings;
  settings.title = "vt real size " + std::to_string(::getpid());
  settings.video = engine::VideoBackend::Window;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = false;
  settings.dataRoot = root.string() + "/";
  ASSERT_TRUE(engine::app::start(settings)) << "the GL tests need a display (xvfb-run -a)";
  for (int i = 0; i < 5; ++i) {
    engine::app::pump();
    engine::app::present();
  }
  int w = 0, h = 0, xw = 0, xh = 0;
  engine::detail::windowDrawableSize(w, h);
  const bool known = gltest::xWindowSize(settings.title, xw, xh);
  engine::app::shutdown();
  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  ASSERT_TRUE(known) << "no X window called " << settings.title;
  EXPECT_EQ(w, xw);
  EXPECT_EQ(h, xh);
}

}  // namespace
