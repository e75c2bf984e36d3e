/*
 * Converts 16-bit and 32-bit fields to and from bytes, low byte first, by shifts alone, so neither
 * the host's byte order nor alignment matters. For example, put32 of 0x12345678 appends 78 56 34
 * 12.
 */
#pragma once
// Little-endian fields of the binary formats, read from bytes the caller has bounds-checked.
#include <cstdint>
#include <vector>

namespace formats::le {

inline std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t get32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before its shift, as a shift by 24 in int could reach the
  // sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace formats::le
