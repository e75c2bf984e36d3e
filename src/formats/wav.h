#pragma once
// RIFF/WAVE sound files (docs/formats/wav.md). The reader takes PCM 8- or 16-bit samples,
// mono or stereo, at any rate, and converts them once to the mixer's 44.1 kHz stereo 16-bit
// format. The writer makes the files we ship: 16-bit PCM, mono or stereo.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats::wav {

// The longest sound we convert: five minutes at the mixer's rate. A tiny file with a
// very low sample rate would otherwise grow without bound when converted.
inline constexpr int kMixerRate = 44100;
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

struct Pcm16 {
  int channels = 2;                   // 1 or 2
  int sampleRate = kMixerRate;        // kMinSampleRate..kMaxSampleRate
  std::vector<std::int16_t> samples;  // interleaved when stereo
};

// The file of `pcm`: a RIFF header, a 16-byte fmt chunk and one data chunk. False (and `out`
// untouched) when decode() would refuse it: a channel count or rate it does not take, no
// samples, a stereo sound of an odd sample count, or a file past the 32-bit RIFF sizes.
bool encode(const Pcm16& pcm, std::vector<std::uint8_t>& out);

}  // namespace formats::wav
