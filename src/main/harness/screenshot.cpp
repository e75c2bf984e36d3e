#include "main/harness/screenshot.h"

#include <cstdint>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/scene.h"

namespace harness {

bool writeScreenshot(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!engine::scene::readPixels(rgba, width, height) || width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "the frame cannot be read back (no OpenGL renderer)";
    return false;
  }
  // The screen shows no alpha, but blending leaves it below 255 where something was drawn
  // (an inverted area even at 0): the picture keeps the colours only.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgb(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  // readPixels gives the top row first, as PNG stores it.
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace harness
