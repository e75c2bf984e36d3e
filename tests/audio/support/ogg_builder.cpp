/*
 * Generates tones, encodes them as Ogg Vorbis and decodes files back to samples. Encoding and
 * decoding are separate steps because the codec changes sample values, so an exact comparison
 * needs the decoded side.
 */
#include "audio/support/ogg_builder.h"

#include <cmath>
#include <cstdio>

#include <vorbis/vorbisfile.h>

#include "music/ogg_writer.h"

namespace vt_test {

std::vector<std::int16_t> testSignal(int frames, int channels, int variant) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (int i = 0; i < frames; ++i) {
    const double t = i / 44100.0;
    for (int c = 0; c < channels; ++c) {
      // Variant 1 gives 440 Hz left and 550 Hz right, variant 2 gives 660 and 770. The two
      // amplitudes below sum to 0.65, so no sample overflows 16 bits.
      const double f = 220.0 * (1 + variant) + 110.0 * c;
      const double v = 0.45 * std::sin(2 * M_PI * f * t) + 0.2 * std::sin(2 * M_PI * (f * 2.5 + 37 * variant) * t);
      out[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
  }
  return out;
}

std::vector<std::uint8_t> encodeOgg(const std::vector<std::int16_t>& samples, int channels, int rate) {
  // The music generator's encoder, with a serial of the tests' own.
  return sound::encodeOggVorbis(samples, channels, rate, 0.2f, 0x56544C4E);
}

std::vector<std::uint8_t> oggOfFrames(int frames, int variant) { return encodeOgg(testSignal(frames, 2, variant), 2, 44100); }

std::vector<std::int16_t> decodeOggFile(const std::string& path) {
  std::vector<std::int16_t> out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  char chunk[4096];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 16-bit, signed samples. The result is a byte count, often less than
    // the chunk; 0 is the end, and a negative value discards everything decoded so far.
    const long n = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section);
    if (n <= 0) {
      if (n < 0) out.clear();
      break;
    }
    const auto* s = reinterpret_cast<const std::int16_t*>(chunk);
    out.insert(out.end(), s, s + n / 2);
  }
  ov_clear(&vf);
  return out;
}

}  // namespace vt_test
