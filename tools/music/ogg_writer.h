#pragma once
// Ogg Vorbis files of 16-bit sound, through libvorbisenc (the music's 44.1 kHz stereo, and
// the other shapes the music player's tests feed it). The stream serial is fixed and the
// encoder holds no other varying state, so the same samples give the same bytes every run. The decoded length is exactly the number of frames given (the last
// page's granule position trims the final block), so a loop cut at a sample stays there.
#include <cstdint>
#include <vector>

namespace sound {

inline constexpr std::uint32_t kMusicStreamSerial = 0x56544D55;

// Interleaved samples of `channels` channels at `rate` Hz; empty when the encoder refuses
// them. `quality` is libvorbisenc's VBR quality (-0.1 .. 1).
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::int16_t>& samples, int channels, int rate,
                                          float quality, std::uint32_t serial = kMusicStreamSerial);
// The music's shape: 44.1 kHz stereo.
inline std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::int16_t>& stereo, float quality) {
  return encodeOggVorbis(stereo, 2, 44100, quality);
}

}  // namespace sound
