// The music decoder on arbitrary bytes: any file gives a decoder or a refusal; decoding it
// to the end, seeking back to the start and into the middle never crashes, never reads
// outside the bytes and always yields whole 16-bit sample frames of the announced channels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/vorbis/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int code = 0;
  const char* reason = nullptr;
  auto decoder = engine::vorbis::detail::openMemory(data, size, &code, &reason);
  if (!decoder) {
    if (code != engine::vorbis::kNotVorbis || reason == nullptr) std::abort();
    return 0;
  }
  const engine::vorbis::Info info = decoder->info();
  if (info.channels <= 0 || info.sampleRate <= 0 || info.totalSamples < 0) std::abort();
  static char block[8192];
  // Bounded: a hostile stream may announce hours of audio.
  long long frames = 0;
  for (int i = 0; i < 512; ++i) {
    const int n = decoder->read(block, sizeof block);
    if (n <= 0) break;
    if (n > static_cast<int>(sizeof block) || n % (2 * info.channels) != 0) std::abort();
    frames += n / (2 * info.channels);
  }
  (void)frames;
  if (decoder->seek(0)) decoder->read(block, sizeof block);
  if (decoder->seek(info.totalSamples / 2)) decoder->read(block, sizeof block);
  if (decoder->seek(info.totalSamples)) std::abort();  // one past the end is refused
  decoder->close();
  return 0;
}
