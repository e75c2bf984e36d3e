#include "base/random.h"

namespace game_random {
namespace {

constexpr int kShift = 397;  // the distance between the words a twist combines
constexpr std::uint32_t kTwistMatrix = 0x9908b0dfu;
constexpr std::uint32_t kTopBit = 0x80000000u;
constexpr std::uint32_t kHighHalf = 0xffff0000u;
constexpr std::uint32_t kUnseededStart = 4357;

// The congruential generator that fills the state: x -> 69069 x + 1 (mod 2^32).
std::uint32_t nextCongruential(std::uint32_t& x) {
  x = 69069u * x + 1u;
  return x;
}

}  // namespace

void Mt19937::restart(std::uint32_t value) {
  // A word is the high half of the current value, then the high half of the next one below it.
  std::uint32_t x = value;
  for (std::uint32_t& word : state_) {
    const std::uint32_t upper = x & kHighHalf;
    const std::uint32_t lower = (nextCongruential(x) & kHighHalf) >> 16;
    word = upper | lower;
    nextCongruential(x);
  }
  index_ = kN;
}

std::uint32_t Mt19937::next() {
  if (index_ >= kN) {
    if (index_ == kN + 1) restart(kUnseededStart);
    // Renew all 624 words at once; each takes the top bit of its own word, the lower bits of
    // the next and the word kShift ahead (wrapping), all words before it already renewed.
    for (int k = 0; k < kN; ++k) {
      const std::uint32_t y = (state_[k] & kTopBit) | (state_[(k + 1) % kN] & ~kTopBit);
      state_[k] = state_[(k + kShift) % kN] ^ (y >> 1) ^ ((y & 1u) ? kTwistMatrix : 0u);
    }
    index_ = 0;
  }
  // Tempering.
  std::uint32_t y = state_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

Mt19937& random() {
  static Mt19937 generator;
  return generator;
}

}  // namespace game_random
