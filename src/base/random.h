#pragma once
// The game's one random generator: MT19937 in its 1998 reference form (seeded through
// x = 69069 x + 1), each draw the next 32-bit output times 1 / (2^32 - 1), so both 0.0 and
// 1.0 can occur. Drawing before any seeding seeds with 4357. Replays depend on the order of
// draws, so every user draws through random().
#include <cstdint>

namespace game_random {

class Mt19937 {
 public:
  void restart(std::uint32_t value);
  std::uint32_t next();
  // The next output scaled into [0, 1].
  double draw() { return next() * 2.3283064370807974e-10; }

 private:
  static constexpr int kN = 624;
  std::uint32_t state_[kN] = {};
  int index_ = kN + 1;  // not seeded yet
};

// The program's generator; the GameTask seeds it with 7743 at every game start.
Mt19937& random();
inline constexpr std::uint32_t kGameSeed = 7743;

}  // namespace game_random
