// The WAV reader on arbitrary bytes: it must refuse or convert, never read outside the
// buffer, and a converted sound must be whole stereo frames within the length limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  formats::wav::Decoded d = formats::wav::decode(data, size);
  if (d.ok) {
    if (d.samples.empty() || d.samples.size() % 2 != 0) std::abort();
    if (d.samples.size() / 2 > static_cast<std::size_t>(formats::wav::kMaxFrames)) std::abort();
  } else if (!d.samples.empty()) {
    std::abort();
  }
  return 0;
}
