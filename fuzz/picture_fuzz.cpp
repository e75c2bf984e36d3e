// The picture decoder on arbitrary bytes, as the game calls it once a texture, sheet or
// font atlas has been read whole: the PNG signature check, then stb_image's PNG reader
// (built in this tree with the fuzzer's flags, so its branches guide the search).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/video/video_families.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::detail::Pixels pixels;
  if (engine::detail::decodeImage(data, size, pixels)) {
    // A decoded picture is whole: the texture upload reads exactly this many bytes.
    const std::size_t expected = std::size_t(pixels.width) * std::size_t(pixels.height) * 4;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) std::abort();
  }
  return 0;
}
