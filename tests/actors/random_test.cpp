// The game's generator against the published outputs of the 1998 reference generator.
#include <gtest/gtest.h>

#include <utility>

#include "base/random.h"

namespace {

TEST(Random, UnseededDrawsFollowTheReferenceSeed4357) {
  // The reference program's outputs for sgenrand(4357), printed with eight decimals:
  // draws 1-5 and 996-1000.
  const std::pair<int, double> published[] = {
      {1, 0.66757648},   {2, 0.36908387},   {3, 0.72483069},   {4, 0.68775863},   {5, 0.57364694},
      {996, 0.44807063}, {997, 0.06424586}, {998, 0.75766097}, {999, 0.40567560}, {1000, 0.23996701}};
  game_random::Mt19937 generator;
  int drawn = 0;
  for (const auto& [index, expected] : published) {
    double value = 0;
    while (drawn < index) {
      value = generator.draw();
      ++drawn;
    }
    EXPECT_NEAR(value, expected, 1e-8) << "draw " << index;
  }
}

TEST(Random, ReseedingRepeatsTheSequence) {
  game_random::Mt19937 a, b;
  a.restart(game_random::kGameSeed);
  for (int i = 0; i < 700; ++i) a.next();  // past one twist of the state
  a.restart(game_random::kGameSeed);
  b.restart(game_random::kGameSeed);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(a.next(), b.next()) << i;
}

TEST(Random, DrawsLieInTheClosedUnitInterval) {
  game_random::Mt19937 g;
  g.restart(1);
  for (int i = 0; i < 10000; ++i) {
    const double d = g.draw();
    ASSERT_GE(d, 0.0);
    ASSERT_LE(d, 1.0);
  }
}

}  // namespace
