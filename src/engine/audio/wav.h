#pragma once
// The WAV reader of the sound effects: RIFF/WAVE with PCM 8- or 16-bit samples, mono or
// stereo, at any rate, converted once to the mixer's 44.1 kHz stereo 16-bit format.
// docs/formats/wav.md describes what is accepted.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::wav {

// The longest sound we convert: five minutes at the mixer's rate. A tiny file with a
// very low sample rate would otherwise grow without bound when converted.
inline constexpr std::int64_t kMaxFrames = 44100ll * 300;
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 192000;

struct Decoded {
  bool ok = false;
  const char* error = "";             // why the file was refused (for the log)
  std::vector<std::int16_t> samples;  // interleaved left, right at 44,100 Hz
};

// Reads only inside [data, data + size); any defect gives ok == false.
Decoded decode(const std::uint8_t* data, std::size_t size);

}  // namespace engine::wav
