/*
 * Keeps the rank and extra-life counters in PlayState and turns a final score into unlock bits.
 * setExtendSchedule prepares the fields that grantExtend then spends.
 */
#include "game/scoring.h"

#include "app/play_state.h"

namespace {
constexpr float kRankGrowth = 0.000011f;

struct ExtendSchedule {
  int extendsLeft;
  int nextExtend;      // -1: left as it is
  int extendInterval;  // -1: left as it is
};
// NO EXTEND, 5000K ONLY, 5000K 15000K, 8000K 22000K, 8000K EVERY.
constexpr ExtendSchedule kSchedules[] = {
    {0, -1, -1}, {1, 5000000, -1}, {2, 5000000, 10000000}, {2, 8000000, 14000000}, {99, 8000000, 8000000},
};
}  // namespace

float baseRankOf(int difficulty) { return static_cast<float>(difficulty) * 0.1f + 0.25f; }

void setExtendSchedule(PlayState& play, int extendSetting) {
  // An out-of-range setting falls back to entry 0, which grants no extends.
  if (extendSetting < 0 || extendSetting > 4) extendSetting = 0;
  const ExtendSchedule& s = kSchedules[extendSetting];
  play.extendsLeft = s.extendsLeft;
  if (s.nextExtend >= 0) play.nextExtend = s.nextExtend;
  if (s.extendInterval >= 0) play.extendInterval = s.extendInterval;
}

void growRank(PlayState& play) {
  // The test comes before the addition, so the last step can leave rank slightly above 1.
  if (play.rank < 1.0f) play.rank += kRankGrowth;
}

void grantExtend(PlayState& play) {
  if (play.extendsLeft > 0 && play.score >= play.nextExtend) {
    play.extendsLeft -= 1;
    play.lives += 1;
    // The next threshold builds on the old one, not on the score: setting 3 grants at 8,000,000,
    // then 22,000,000.
    play.nextExtend = addScore(play.nextExtend, play.extendInterval);
  }
}

std::uint32_t unlocksAtGameOver(int score) {
  std::uint32_t bits = 1u << 15;
  if (score >= 5000000) bits |= (1u << 0) | (1u << 5);
  if (score >= 10000000) bits |= 1u << 6;
  if (score >= 15000000) bits |= 1u << 7;
  return bits;
}
