// Picture decoding with stb_image: every picture becomes straight-alpha RGBA, top row first.
#include <limits>

#include <stb/stb_image.h>

#include "engine/file.h"
#include "engine/video/video_families.h"

namespace engine::detail {

namespace {
// Larger pictures than this are refused before decoding: no texture of ours comes near it,
// and it keeps a damaged header from asking for gigabytes.
constexpr int kMaxSide = 8192;
}  // namespace

bool decodeImage(const std::uint8_t* data, std::size_t size, Pixels& out) {
  if (!data || size == 0 || size > std::size_t(std::numeric_limits<int>::max())) return false;
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, int(size), &w, &h, &channels)) return false;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
  if (!pixels) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}

bool loadImage(const std::string& path, Pixels& out) {
  file::Blob blob = file::load(path);
  if (!blob) return false;
  return decodeImage(blob.data(), blob.size(), out);
}

}  // namespace engine::detail
