// More actors than the registry has ids: with all 65,536 taken, Enemy() makes nothing and
// returns nothing, shots and effects are not made, one log line says so, and the game goes
// on; as soon as actors are gone new ones are made again. A script that never waits, in a
// stage, a behaviour function or the main script, ends the game as a script error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "game/game_task.h"
#include "game/support/game_fixture.h"
#include "game/support/play_helpers.h"

namespace {

using gametest::globalNumber;
using gametest::globalString;

class ActorFlood : public gametest::GameFixture {};

TEST_F(ActorFlood, AFullRegistryMakesNothingMoreAndTheGameGoesOn) {
  writeGameData(R"(
function gun() FireNoSeek(0.05) end
function stage01()
  made = 0
  for i = 1, 70000 do if Enemy(0, 0, 0, 0, 100) then made = made + 1 end end
  refused = Enemy(0, 'gun', 0, 0, 100) == nil and 'nil' or 'made'
  Wait(1)
  DeleteAllEnemy()
  for i = 1, 60000 do Enemy(0, 0, 0, 0, 100) end
  for i = 1, 300 do Enemy(0, 'gun', (i % 20) - 10, 0, 150) end
  Wait(100000)
end
)");
  startGame();
  frames(1);
  // Every id but the craft's went to an enemy.
  EXPECT_EQ(globalNumber(game()->luaState(), "made"), 65535.0);
  EXPECT_EQ(globalString(game()->luaState(), "refused"), "nil");
  EXPECT_TRUE(resourceBank().actors.full());
  frames(2);
  EXPECT_EQ(game()->enemies.size(), 60300u);
  EXPECT_FALSE(resourceBank().actors.full());
  // The 300 gunners each fire every frame until the ids run out again; from then on the
  // shots and their trails take the ids that the trails before them leave.
  const long long refusedBefore = resourceBank().actors.refusals();
  frames(40);
  EXPECT_GT(resourceBank().actors.refusals(), refusedBefore);
  EXPECT_GT(resourceBank().actors.liveCount(), ActorSlots::kCount - 1000);
  ASSERT_NE(game(), nullptr);
  EXPECT_TRUE(boxes_.empty());
  int lines = 0;
  for (const auto& line : log_) lines += line.find("actor ids are taken") != std::string::npos;
  EXPECT_EQ(lines, 1);  // once a game
}

// The real budget, in a game: one box, its log line and the end of the program.
class EndlessScript : public gametest::GameFixture {
 protected:
  void expectEnds(const char* script, const char* caption, const char* names) {
    writeGameData(script);
    startGame();
    frames(3);
    // One box: once the program is ending, no further behaviour function runs.
    ASSERT_EQ(boxes_.size(), 1u) << script;
    EXPECT_EQ(boxes_[0].caption, caption);
    EXPECT_NE(boxes_[0].text.find(names), std::string::npos) << boxes_[0].text;
    EXPECT_NE(boxes_[0].text.find("stack traceback:"), std::string::npos) << boxes_[0].text;
    EXPECT_TRUE(engine::app::quitRequested());
  }
};

TEST_F(EndlessScript, InAStageFunction) {
  expectEnds("function stage01() while true do end end", "Vortelan Error", "'stage01' ran past 50000000");
}

TEST_F(EndlessScript, InTheBehaviourFunctionOfTwentyEnemies) {
  expectEnds(
      "function spin() while true do end end\n"
      "function stage01() for i = 1, 20 do Enemy(0, 'spin', 0, 0, 100) end Wait(100) end",
      "Vortelan Error", "'spin' ran past 50000000");
}

TEST_F(EndlessScript, InTheMainScript) {
  expectEnds("while true do end", "VORTELAN Error", "'QX_MAIN' ran past 50000000");
}

// The harness ends by itself with the error box in its event log instead of hanging.
TEST_F(ActorFlood, TheHarnessEndsOnAStageThatNeverWaits) {
  writeGameData("function stage01() local n = 0 while true do n = n + 1 end end\n");
  const std::string events = (root_ / "events.txt").string();
  const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + root_.string() +
                              "' --start 4,1,0 --frames 600 --events '" + events + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(events);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("msgbox Vortelan_Error"), std::string::npos) << text;
  EXPECT_NE(text.find("'stage01' ran past 50000000 Lua instructions"), std::string::npos) << text;
}

}  // namespace
