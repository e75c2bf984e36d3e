// The extend schedules, one extend a frame, the unlocks at game over and the wrapping score.
#include <gtest/gtest.h>

#include <climits>

#include "app/play_state.h"
#include "game/scoring.h"

namespace {

TEST(Scoring, ExtendSchedulesGrantAtMostOneAFrame) {
  struct Case {
    int setting;
    int from, to;
    int extendsAtOnce, extendsNextFrame;
  };
  const Case cases[] = {
      {0, 0, 100000000, 0, 0},
      {3, 7999990, 8000000, 1, 0},
      {3, 8000000, 20000000, 0, 0},   // nothing at 20,000,000
      {3, 8000000, 22000000, 1, 0},
      {4, 7990000, 16000000, 1, 1},   // two thresholds in one frame: the second next frame
      {2, 0, 15000000, 1, 1},
  };
  for (const Case& c : cases) {
    PlayState play;
    setExtendSchedule(play, c.setting);
    play.lives = 3;
    play.score = c.from;
    grantExtend(play);  // whatever `from` has already earned
    const int before = play.lives;
    play.score = c.to;
    grantExtend(play);
    EXPECT_EQ(play.lives - before, c.extendsAtOnce) << c.setting << " " << c.to;
    grantExtend(play);
    EXPECT_EQ(play.lives - before, c.extendsAtOnce + c.extendsNextFrame) << c.setting << " " << c.to;
  }
}

TEST(Scoring, UnlocksAtGameOverAndSignedWrap) {
  EXPECT_EQ(unlocksAtGameOver(4999999), 1u << 15);
  EXPECT_EQ(unlocksAtGameOver(5000000), (1u << 15) | 1u | (1u << 5));
  EXPECT_EQ(unlocksAtGameOver(15000000), (1u << 15) | 1u | (1u << 5) | (1u << 6) | (1u << 7));
  EXPECT_EQ(addScore(INT_MAX, 1), INT_MIN);
  EXPECT_EQ(multiplyScore(30000000, 100), static_cast<int>(3000000000u));
  EXPECT_FLOAT_EQ(baseRankOf(3), 0.55f);
}

}  // namespace
