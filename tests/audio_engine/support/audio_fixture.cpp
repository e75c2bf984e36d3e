#include "audio_engine/support/audio_fixture.h"

#include "audio_engine/support/wav_builder.h"

namespace vt_test {

engine::Handle makeSound(const std::vector<std::int16_t>& samples) {
  WavLayout layout;
  layout.pcm = pcm16(samples);
  std::vector<std::uint8_t> wav = buildWav(layout);
  return engine::sound::createFromMemory(wav.data(), wav.size());
}

}  // namespace vt_test
