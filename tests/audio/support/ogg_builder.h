#pragma once
// Ogg Vorbis files for the music tests and benchmark, encoded here with libvorbisenc (the
// same bytes every run: fixed stream serial, fixed quality), and a reference decoder that
// reads a whole file with vorbisfile directly.
#include <cstdint>
#include <string>
#include <vector>

namespace vt_test {

// Interleaved 16-bit samples of a test signal: a few tones that differ per channel and
// per `variant`, so that a sample taken from the wrong place or channel shows.
std::vector<std::int16_t> testSignal(int frames, int channels, int variant);
// Encodes interleaved samples; empty when the encoder refuses the parameters.
std::vector<std::uint8_t> encodeOgg(const std::vector<std::int16_t>& samples, int channels, int rate);
// A stereo 44.1 kHz file of `frames` frames of testSignal(variant).
std::vector<std::uint8_t> oggOfFrames(int frames, int variant);
// Every sample of the file at `path`, interleaved, as vorbisfile decodes it; empty when
// it cannot be decoded.
std::vector<std::int16_t> decodeOggFile(const std::string& path);

}  // namespace vt_test
