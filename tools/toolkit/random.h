#pragma once
// The random sources of the art generators: fixed, so the same recipe always gives the same
// bytes. Prng is a stream (xorshift32) for a recipe that draws many values in turn; hash01
// is a value from a key, for scattered details that must not shift when others change.
#include <cstdint>

namespace toolkit {

class Prng {
 public:
  // The start is mixed first, so that small starting values do not start with small numbers.
  explicit Prng(std::uint32_t start) : state_(mixStart(start)) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

 private:
  static std::uint32_t mixStart(std::uint32_t x) {
    x += 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    x ^= x >> 16;
    return x ? x : 0x9E3779B9u;
  }
  std::uint32_t state_;
};

// A value in [0, 1) from a key: stars, sparks, lit windows.
inline double hash01(std::uint32_t key) {
  std::uint32_t x = key * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return static_cast<double>(x >> 8) / 16777216.0;
}

}  // namespace toolkit
