#include "base/random.h"

namespace game_random {
namespace {
constexpr int kM = 397;
constexpr std::uint32_t kMatrixA = 0x9908b0dfu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7fffffffu;
constexpr std::uint32_t kDefaultSeed = 4357;
}  // namespace

void Mt19937::seed(std::uint32_t seed) {
  // Each word from the high 16 bits of two successive values of the congruential generator.
  for (int i = 0; i < kN; ++i) {
    state_[i] = seed & 0xffff0000u;
    seed = 69069 * seed + 1;
    state_[i] |= (seed & 0xffff0000u) >> 16;
    seed = 69069 * seed + 1;
  }
  index_ = kN;
}

std::uint32_t Mt19937::next() {
  static constexpr std::uint32_t mag01[2] = {0x0u, kMatrixA};
  if (index_ >= kN) {
    if (index_ == kN + 1) seed(kDefaultSeed);
    int k = 0;
    for (; k < kN - kM; ++k) {
      const std::uint32_t y = (state_[k] & kUpperMask) | (state_[k + 1] & kLowerMask);
      state_[k] = state_[k + kM] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    for (; k < kN - 1; ++k) {
      const std::uint32_t y = (state_[k] & kUpperMask) | (state_[k + 1] & kLowerMask);
      state_[k] = state_[k + (kM - kN)] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    const std::uint32_t y = (state_[kN - 1] & kUpperMask) | (state_[0] & kLowerMask);
    state_[kN - 1] = state_[kM - 1] ^ (y >> 1) ^ mag01[y & 0x1u];
    index_ = 0;
  }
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
