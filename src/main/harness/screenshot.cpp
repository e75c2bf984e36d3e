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
  // readPixels gives the top row first, as PNG stores it.
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace harness
