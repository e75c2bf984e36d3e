#pragma once
// A headless engine (no window, no GL, no audio device) for one test, with its data root
// in a fresh temporary directory.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/png_bytes.h"
#include "engine/app.h"

namespace vttest {

class HeadlessEngine : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes a file under the data root.
  void writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes);
  std::filesystem::path root_;
  std::filesystem::path previousDirectory_;
};

// A width x height RGBA picture where every pixel is `rgba` (bytes R, G, B, A).
std::vector<std::uint8_t> solidPixels(int width, int height, std::uint32_t rgba);
// The picture as PNG bytes.
using testsupport::encodePng;

}  // namespace vttest
