#pragma once
// Builds RIFF/WAVE files of any layout, odd and damaged ones too, for the tests of the WAV
// reader. Files as we ship them come from formats::wav::encode.
#include <cstdint>
#include <string>
#include <vector>

namespace vt_test {

struct WavLayout {
  int formatTag = 1;
  int channels = 2;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  int blockAlign = -1;  // -1: channels * bits / 8
  int fmtChunkSize = 16;
  std::vector<std::uint8_t> pcm;
};

std::vector<std::uint8_t> buildWav(const WavLayout& layout);
// 16-bit little-endian PCM bytes of the given samples.
std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples);

void put16(std::vector<std::uint8_t>& out, int value);
void put32(std::vector<std::uint8_t>& out, std::uint32_t value);
// Overwrites four bytes at `at` with a little-endian value.
void poke32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

}  // namespace vt_test
