/*
 * Builds a stereo WAV in memory and loads it as a sound; samples the encoder refuses give kNone.
 */
#include "audio_engine/support/audio_fixture.h"

#include "formats/wav.h"

namespace vt_test {

engine::Handle makeSound(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> wav;
  if (!formats::wav::encode({2, formats::wav::kMixerRate, samples}, wav)) return engine::kNone;
  return engine::sound::createFromMemory(wav.data(), wav.size());
}

}  // namespace vt_test
