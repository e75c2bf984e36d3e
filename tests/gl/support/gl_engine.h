#pragma once
// An engine with the real OpenGL renderer for one test. A test that cannot get a GL
// context fails (it never skips): the reason is printed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/png_bytes.h"
#include "engine/app.h"

namespace gltest {

struct Colour {
  int r = 0, g = 0, b = 0, a = 255;
};

class GlEngine : public ::testing::Test {
 protected:
  void SetUp() override { start(engine::VideoBackend::Offscreen); }
  void TearDown() override;
  void start(engine::VideoBackend backend);
  // Called with the empty root before start-up, to put data files (a pack) there.
  virtual void prepareRoot() {}
  void writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes);
  void writeText(const std::string& relative, const std::string& text);
  // Reads the back buffer; pixel (x, y) in 640x480 back-buffer pixels, top left origin.
  void grab();
  Colour pixel(int x, int y) const;
  // Saves the last grab as a PNG (for looking at it, never for comparing).
  void save(const std::string& path) const;

  std::filesystem::path root_;
  std::filesystem::path previousDirectory_;
  std::vector<std::uint8_t> frame_;
  bool started_ = false;
};

std::vector<std::uint8_t> pixelsOf(int width, int height, const std::vector<std::uint32_t>& rgbaWords);
using testsupport::encodePng;

// Whether every channel is within `tolerance` of the expected value.
::testing::AssertionResult near(const Colour& actual, const Colour& expected, int tolerance = 2);

}  // namespace gltest
