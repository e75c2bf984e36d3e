#pragma once
// Ogg Vorbis files of 44.1 kHz stereo 16-bit sound, through libvorbisenc. The stream serial
// is fixed and the encoder holds no other varying state, so the same samples give the same
// bytes every run. The decoded length is exactly the number of frames given (the last
// page's granule position trims the final block), so a loop cut at a sample stays there.
#include <cstdint>
#include <vector>

namespace sound {

// Empty on failure. `quality` is libvorbisenc's VBR quality (-0.1 .. 1).
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::int16_t>& stereo, float quality);

}  // namespace sound
