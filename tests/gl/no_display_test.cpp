// Without a display SDL falls back on its offscreen driver: the game's window would run
// for ever where nobody can see or quit it. The Window backend refuses to start and says
// why; the Offscreen backend (the harness) draws off screen, which is its point. Each case
// runs in a child process of its own, with the display variables removed.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app.h"

namespace {

// Starts the engine in the child and ends it with 0 when the start succeeded, 1 when not.
[[noreturn]] void startWithoutDisplay(engine::VideoBackend backend, const char* driver) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  if (driver) setenv("SDL_VIDEODRIVER", driver, 1);
  else unsetenv("SDL_VIDEODRIVER");
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vt_no_display_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  engine::AppSettings settings;
  settings.video = backend;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = true;
  settings.dataRoot = root.string() + "/";
  const bool started = engine::app::start(settings);
  engine::app::shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  std::_Exit(started ? 0 : 1);
}

TEST(NoDisplay, TheShownWindowRefusesToStartAndSaysWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // SDL's own choice, and the offscreen driver asked for by name: neither shows anything.
  EXPECT_EXIT(startWithoutDisplay(engine::VideoBackend::Window, nullptr), testing::ExitedWithCode(1),
              "no display was found");
  EXPECT_EXIT(startWithoutDisplay(engine::VideoBackend::Window, "offscreen"), testing::ExitedWithCode(1),
              "No display was found: the game needs a screen");
}

TEST(NoDisplay, TheHarnessStillDrawsOffScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startWithoutDisplay(engine::VideoBackend::Offscreen, nullptr), testing::ExitedWithCode(0), "");
}

}  // namespace
