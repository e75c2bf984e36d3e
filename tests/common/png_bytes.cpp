/*
 * Encodes a picture as PNG in memory by having stb hand its output to a callback that appends to a
 * vector.
 */
#include "common/png_bytes.h"

#include <stb/stb_image_write.h>

namespace testsupport {

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // The context is the address of `out`, passed below.
        auto* o = static_cast<std::vector<std::uint8_t>*>(context);
        o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

}  // namespace testsupport
