// Picture decoding: every picture is a PNG (docs/formats/png.md) and becomes straight-alpha
// RGBA, top row first. stb_image is built for PNG alone (third_party/stb), and the
// signature is checked here before stb sees a byte, so a file of another format in a
// picture slot is refused by name rather than handed to a decoder we never meant to run.
#include <cstring>
#include <limits>
#include <vector>

#include <stb/stb_image.h>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/video/video_families.h"

namespace engine::detail {

namespace {
// Larger pictures than this are refused before decoding: no texture of ours comes near it,
// and it keeps a damaged header from asking for gigabytes.
constexpr int kMaxSide = 8192;

// The eight bytes every PNG file starts with.
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Walks the chunks by their lengths (stb checks everything else). False when a chunk
// claims more bytes than the file holds: stb would grow its buffer to that length before
// finding the bytes missing, gigabytes for a few damaged bytes. `cleaned` becomes the PNG
// without its empty IDAT chunks when it has any: an empty first IDAT is legal but makes
// stb copy zero bytes to a null buffer, which is undefined.
bool walkChunks(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& cleaned) {
  std::vector<std::uint8_t>& out = cleaned;
  std::size_t at = sizeof kPngSignature, copied = 0;
  // A chunk is its length, type, data and CRC: 12 bytes and the data. One whose header is
  // there but not all the rest is a truncated file.
  while (size - at >= 8) {
    const std::uint32_t length = bigEndian32(data + at);
    if (size - at < 12 || length > size - at - 12) return false;
    if (length == 0 && std::memcmp(data + at + 4, "IDAT", 4) == 0) {
      out.insert(out.end(), data + copied, data + at);
      copied = at + 12;
    }
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
    at += 12 + std::size_t(length);
  }
  if (copied > 0) out.insert(out.end(), data + copied, data + size);
  return true;
}

// Null when the picture was decoded into `out`, else why it was refused.
const char* decode(const std::uint8_t* data, std::size_t size, Pixels& out) {
  if (!data || size == 0) return "is empty";
  if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0)
    return "is not a PNG";
  if (size > std::size_t(std::numeric_limits<int>::max())) return "is too large";
  std::vector<std::uint8_t> cleaned;
  if (!walkChunks(data, size, cleaned)) return "is a damaged PNG";
  if (!cleaned.empty()) {
    data = cleaned.data();
    size = cleaned.size();
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, int(size), &w, &h, &channels)) return "is a damaged PNG";
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return "is larger than 8192 pixels on a side";
  stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
  if (!pixels) return "is a damaged PNG";
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
  stbi_image_free(pixels);
  return nullptr;
}
}  // namespace

bool decodeImage(const std::uint8_t* data, std::size_t size, Pixels& out) {
  return decode(data, size, out) == nullptr;
}

bool loadImage(const std::string& path, Pixels& out) {
  file::Blob blob = file::load(path);
  if (!blob) return false;
  if (const char* why = decode(blob.data(), blob.size(), out)) {
    log("picture: %s %s and is refused", path.c_str(), why);
    return false;
  }
  return true;
}

}  // namespace engine::detail
