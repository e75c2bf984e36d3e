// The shipped stage scripts run from s/qx.lua against a stand-in of the game's script API
// (content/support/stage_sim): every stage ends on every difficulty without a script error,
// and the moments that other parts of the game rely on happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/support/stage_sim.h"

namespace {

using content_test::runStage;
using content_test::StageRun;

// The position of the first call that begins with `text`, or npos.
std::size_t callIndex(const StageRun& run, const std::string& text) {
  for (std::size_t i = 0; i < run.calls.size(); ++i)
    if (run.calls[i].rfind(text, 0) == 0) return i;
  return std::string::npos;
}

int callFrame(const StageRun& run, const std::string& text) {
  const std::size_t i = callIndex(run, text);
  if (i == std::string::npos) return -1;
  return std::stoi(run.calls[i].substr(run.calls[i].rfind('@') + 1));
}

TEST(StageScripts, EveryStageEndsOnEveryDifficulty) {
  for (int stage = 1; stage <= 18; ++stage)
    for (int level = 0; level <= 3; ++level) {
      const StageRun run = runStage(stage, level);
      EXPECT_TRUE(run.ok) << "stage " << stage << " difficulty " << level << ": " << run.error;
    }
}

// Nothing is shot down and nothing is pressed, as with --invincible: the length is the
// stage's length in play, which must lie between one and three minutes.
TEST(StageScripts, StagesOfActOneLastOneToThreeMinutes) {
  for (int stage = 1; stage <= 3; ++stage)
    for (int level = 0; level <= 3; ++level) {
      const StageRun run = runStage(stage, level);
      ASSERT_TRUE(run.ok) << run.error;
      EXPECT_GE(run.frames, 60 * 60) << "stage " << stage << " difficulty " << level;
      EXPECT_LE(run.frames, 180 * 60) << "stage " << stage << " difficulty " << level;
      std::printf("stage %d difficulty %d: %.1f s, %d enemies, %d shots, at most %d at once\n", stage, level,
                  run.frames / 60.0, run.enemies, run.shots, run.peakEnemies);
    }
}

// The moments of act one in the order the stages play them (the map change and the unlock
// are tested in the game itself, tests/game/shipped_stages_test.cpp).
TEST(StageScripts, StagesOfActOneStartTheirMusicAndMoments) {
  const StageRun first = runStage(1, 1);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(callFrame(first, "TakePlayerControl qx_flyin"), 0) << "the fly-in opens stage 1";
  EXPECT_GT(callFrame(first, "ReleasePlayerControl"), 0);
  EXPECT_EQ(callFrame(first, "BGM 1"), 0);

  const StageRun second = runStage(2, 1);
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(callFrame(second, "BGM 2"), 0);
  const int locked = callFrame(second, "BoostEnable false");
  EXPECT_GT(locked, 0) << "the speed ride locks BOOST";
  EXPECT_GT(callFrame(second, "BoostEnable true"), locked) << "and gives it back";

  const StageRun third = runStage(3, 1);
  ASSERT_TRUE(third.ok) << third.error;
  EXPECT_EQ(callFrame(third, "BGM 3"), 0);
  const int cutin = callFrame(third, "Cutin 2");
  EXPECT_GT(cutin, 0) << "the boss is announced";
  EXPECT_GT(callFrame(third, "BGM 5"), cutin) << "the boss track follows the cut-in";
  EXPECT_GT(callFrame(third, "Unlock 1"), callFrame(third, "BGM 5"));
}

// Mistakes a stage author makes, each in a stage file of its own: the run fails and the
// message names what is wrong and where.
TEST(StageScripts, MistakesInAStageFailTheRun) {
  const struct {
    const char* why;
    std::string script;
    std::string message;
  } cases[] = {
      {"a misspelt API function", "function stage01()\n  Wiat(10)\nend\n", ":2: undefined global 'Wiat'"},
      {"a misspelt library function", "function stage01()\n  Spwan(0, 0, 0, 90, {})\nend\n",
       ":2: undefined global 'Spwan'"},
      {"a typo inside a behaviour",
       "function b() SetVek(0, 0, 0) end\nfunction stage01()\n  Enemy(0, 'b', 0, 0, 90)\n  Wait(5)\nend\n",
       ":1: undefined global 'SetVek'"},
      {"a behaviour that does not exist", "function stage01()\n  Enemy(0, 'nobody', 0, 0, 90)\n  Wait(5)\nend\n",
       "undefined global 'nobody'"},
      {"a misspelt local", "function stage01()\n  local count = 3\n  Wait(cuont)\nend\n",
       ":3: undefined global 'cuont'"},
      {"a number where a boolean belongs", "function stage01()\n  BoostEnable(1)\nend\n",
       ":2: bad argument #1 to 'BoostEnable'"},
      {"a wait inside a behaviour",
       "function b() Wait(1) end\nfunction stage01()\n  Enemy(0, 'b', 0, 0, 90)\n  Wait(5)\nend\n", "yield"},
      {"a map that is not shipped", "function stage01()\n  ChangeMap('map/st01c.map')\nend\n",
       "map/st01c.map NotFound."},
      {"a stage that never ends", "function stage01()\n  while true do Wait(600) end\nend\n", "has not ended"},
      {"a missing stage function", "function stage1() end\n", "stage01 is not defined"},
  };
  for (const auto& c : cases) {
    const StageRun run = runStage(1, 0, {{"s/st01.lua", c.script}});
    EXPECT_FALSE(run.ok) << c.why;
    EXPECT_NE(run.error.find(c.message), std::string::npos) << c.why << ": " << run.error;
  }
}

}  // namespace
