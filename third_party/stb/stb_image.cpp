// The PNG reader of stb_image (libstb-dev's header), the only picture format we read.
#include <cstddef>
#include <cstdlib>

namespace {
// No single buffer of a picture we accept comes near this (8,192 x 8,192 pixels of 16-bit
// RGBA and the filter bytes are 513 MiB), so a larger request is a damaged file asking for
// gigabytes, such as a compressed stream that inflates far past the picture's size; the
// reader then fails with "out of memory" instead.
constexpr std::size_t kMaxBuffer = std::size_t(520) << 20;
void* boundedMalloc(std::size_t size) { return size > kMaxBuffer ? nullptr : std::malloc(size); }
void* boundedRealloc(void* p, std::size_t size) { return size > kMaxBuffer ? nullptr : std::realloc(p, size); }
}  // namespace

#define STBI_MALLOC(size) boundedMalloc(size)
#define STBI_REALLOC(p, size) boundedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>
