/*
 * Assembles WAV files byte by byte, little-endian, from a description that may contradict itself.
 * buildWav writes a RIFF header with an empty size, the fmt chunk and the data chunk, and fills in
 * the RIFF size at the end. Values go in as given, so a test can declare formats or sizes that a
 * reader should refuse.
 */
#include "formats/support/wav_builder.h"

namespace vt_test {

void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

// The four bytes must already exist; nothing is appended.
void poke32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::vector<std::uint8_t> buildWav(const WavLayout& layout) {
  // For 16-bit stereo this gives 2 * 16 / 8 = 4. A value of 0 or more is used as it is, even if it
  // is inconsistent.
  int blockAlign = layout.blockAlign >= 0 ? layout.blockAlign : layout.channels * layout.bitsPerSample / 8;
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  put32(out, static_cast<std::uint32_t>(layout.fmtChunkSize));
  // A declared size above 16 is filled up with zeros. Below 16 all the fields are still written,
  // so the chunk is longer than it claims.
  std::size_t fmtStart = out.size();
  put16(out, layout.formatTag);
  put16(out, layout.channels);
  put32(out, static_cast<std::uint32_t>(layout.sampleRate));
  put32(out, static_cast<std::uint32_t>(layout.sampleRate) * static_cast<std::uint32_t>(blockAlign));
  put16(out, blockAlign);
  put16(out, layout.bitsPerSample);
  while (out.size() < fmtStart + static_cast<std::size_t>(layout.fmtChunkSize)) out.push_back(0);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, static_cast<std::uint32_t>(layout.pcm.size()));
  out.insert(out.end(), layout.pcm.begin(), layout.pcm.end());
  // Chunks are padded to an even length, and the pad byte is not counted in the data size.
  if (layout.pcm.size() & 1) out.push_back(0);
  poke32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
  return out;
}

}  // namespace vt_test
