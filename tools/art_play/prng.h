#pragma once
// A small fixed-constant generator for repeatable variation in the recipes (xorshift32).
#include <cstdint>

namespace artplay {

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

}  // namespace artplay
