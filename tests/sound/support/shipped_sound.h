#pragma once
// The shipped sound as the game gets it: the effects out of the pack, the music files beside
// the game, decoded to 16-bit samples.
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

// The bytes of `name` in build/game/qx.p; false when the pack or the entry is missing.
bool packedFile(const std::string& name, std::vector<std::uint8_t>& out);

struct Decoded {
  bool ok = false;
  int channels = 0, rate = 0;
  std::vector<std::int16_t> samples;  // interleaved
};
// An Ogg Vorbis file beside the game: build/game/<name>.
Decoded decodeOgg(const std::string& name);

// Integrated loudness (LUFS) of 44.1 kHz interleaved stereo, by libebur128.
double loudness(const std::vector<std::int16_t>& stereo);

}  // namespace soundtest
