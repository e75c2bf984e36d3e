#pragma once
// A lenient UTF-8 reader: a damaged sequence yields U+FFFD for its first byte and reading
// goes on with the next byte. Engine-internal.
#include <cstdint>
#include <string_view>

namespace engine::detail {

inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// Reads the code point at text[pos] and moves pos past it.
inline std::uint32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  const std::uint8_t b0 = byte(pos);
  int length = 0;
  std::uint32_t cp = 0, minimum = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1Fu, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0Fu, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07u, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  if (pos + std::size_t(length) > text.size()) {
    ++pos;
    return kReplacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    const std::uint8_t b = byte(pos + std::size_t(i));
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacementCharacter;
    }
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += std::size_t(length);
  return cp;
}

}  // namespace engine::detail
