#pragma once
// A small fixed-constant generator for repeatable variation in the recipes (xorshift32).
#include <cstdint>

namespace artplay {

class Prng {
 public:
  explicit Prng(std::uint32_t state) : state_(state ? state : 0x9E3779B9u) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

 private:
  std::uint32_t state_;
};

}  // namespace artplay
