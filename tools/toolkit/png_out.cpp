/*
 * Turns cairo's premultiplied pixels into straight RGBA and encodes them as PNG. The encoder hands
 * its output to appendBytes, which gathers it in memory, and the file is written only once
 * encoding has succeeded. bleedColour is a separate step that a caller runs on the image before
 * writePng.
 */
#include "toolkit/png_out.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <stb/stb_image_write.h>

#include "formats/whole_file.h"

namespace toolkit {

Image fromCairo(const unsigned char* data, int width, int height, int stride) {
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Alpha 0 would divide by zero and 255 needs no change. Otherwise adding a / 2 rounds to
      // nearest: 50 at alpha 100 becomes 12800 / 100 = 128.
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // A colour brighter than its alpha would overflow the byte: 120 at alpha 100 gives 306,
      // capped to 255.
      o[0] = static_cast<std::uint8_t>(r > 255 ? 255 : r);
      o[1] = static_cast<std::uint8_t>(g > 255 ? 255 : g);
      o[2] = static_cast<std::uint8_t>(b > 255 ? 255 : b);
      o[3] = static_cast<std::uint8_t>(a);
    }
  }
  return out;
}

void bleedColour(Image& image) {
  // Two passes of nearest-neighbour spreading are enough for linear filtering at 1x and 2x.
  for (int pass = 0; pass < 2; ++pass) {
    // Reading from a copy limits spreading to one texel per pass; reading the image itself would
    // let colour run along the scan direction.
    std::vector<std::uint8_t> src = image.rgba;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        std::uint8_t* o = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        if (o[3] != 0) continue;
        static const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
          const int nx = x + dx[k], ny = y + dy[k];
          if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
          const std::uint8_t* n = &src[(static_cast<std::size_t>(ny) * image.width + nx) * 4];
          // The first pass takes colour only from texels with some alpha; the second also accepts
          // transparent ones coloured by the first. The first match wins, in the order left,
          // right, up, down.
          if (n[3] == 0 && pass == 0) continue;
          if (n[0] == 0 && n[1] == 0 && n[2] == 0 && n[3] == 0) continue;
          o[0] = n[0];
          o[1] = n[1];
          o[2] = n[2];
          break;
        }
      }
    }
  }
}

bool makeParentDirectories(const std::string& path) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // A path without a parent, or one whose directories already exist, counts as success.
  return !ec;
}

namespace {
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

bool writePng(const std::string& path, const Image& image) {
  // The encoder reads through a bare pointer, so the buffer must hold exactly width * height * 4
  // bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    std::fprintf(stderr, "%s: bad image size\n", path.c_str());
    return false;
  }
  std::vector<std::uint8_t> bytes;
  if (!stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4)) {
    std::fprintf(stderr, "%s: PNG encoding failed\n", path.c_str());
    return false;
  }
  return formats::writeFileAtomic(path, bytes);  // says what failed, naming the file
}

}  // namespace toolkit
