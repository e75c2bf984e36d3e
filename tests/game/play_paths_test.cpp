// The main paths of a game through the GameTask's own frames: losing a craft and the next
// one (READY., a life less, a third of the rank), the last one into the game over; the
// board's lamps while enemies shoot and aim; a missile's hit found by the actor walk; and
// the script waiting on the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "actors/enemy.h"
#include "actors/missile.h"
#include "actors/player_craft.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "game/game_task.h"
#include "game/support/game_fixture.h"
#include "game/support/play_helpers.h"
#include "game/text_banner.h"
#include "input/io_board.h"

namespace {

using gametest::GameFixture;

class PlayPaths : public GameFixture {
 protected:
  int count(const std::string& name) const {
    const auto names = taskNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  const TextBanner* banner(const std::string& text) const {
    for (const auto& task : taskList().tasks()) {
      if (auto* b = dynamic_cast<const TextBanner*>(task.get()); b && b->text() == text) return b;
    }
    return nullptr;
  }
  // Frames until the craft is gone (its crash played out); the number run, 0 past `limit`.
  int framesUntilTheCraftIsGone(int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (!game()->player) return n;
    }
    return 0;
  }
};

TEST_F(PlayPaths, ALostCraftComesBackWithReadyALifeLessAndAThirdOfTheRank) {
  writeGameData("function stage01() SetBGSpeed(0) Wait(100000) end\n");
  startGame(1);
  PlayState& play = resourceBank().play;
  frames(2);
  play.lives = 2;
  play.rank = 0.9f;
  game()->player->hit = true;
  ASSERT_GT(framesUntilTheCraftIsGone(), 0);
  EXPECT_EQ(game()->respawnTimer, GameTask::kRespawnDelay);
  // 39 frames without a craft; the 40th brings the next one.
  frames(GameTask::kRespawnDelay - 1);
  ASSERT_EQ(game()->player, nullptr);
  EXPECT_EQ(banner("READY."), nullptr);
  const float rankBefore = play.rank;
  frames(1);
  ASSERT_NE(game()->player, nullptr);
  EXPECT_FALSE(game()->player->hit);
  EXPECT_EQ(play.lives, 1);
  EXPECT_NE(banner("READY."), nullptr);
  // A third of the rank, then this frame's growth.
  EXPECT_NEAR(play.rank, rankBefore / 3.0f + 0.000011f, 1e-6f);
  EXPECT_EQ(game()->gameOverTimer, 0);

  // The last craft lost: no other comes, the music fades and the game over counts.
  play.lives = 0;
  game()->player->hit = true;
  ASSERT_GT(framesUntilTheCraftIsGone(), 0);
  const int readyBanners = count("TextBanner");
  frames(GameTask::kRespawnDelay);
  EXPECT_EQ(game()->player, nullptr);
  EXPECT_EQ(play.lives, 0);
  EXPECT_EQ(game()->gameOverTimer, 1);
  EXPECT_TRUE(musicPlayer().fading);
  EXPECT_LE(count("TextBanner"), readyBanners);
  frames(10);
  EXPECT_EQ(game()->gameOverTimer, 11);
  EXPECT_EQ(game()->player, nullptr);
  musicPlayer().setLevel(1.0f);
}

std::vector<int> lampsSent;

class BoardLamps : public PlayPaths {
 protected:
  void SetUp() override {
    PlayPaths::SetUp();
    lampsSent.clear();
    IoBoard::EntryPoints board;
    board.start = [](int) { return 0; };
    board.close = [] {};
    board.send = [](int command) { lampsSent.push_back(command); };
    board.getButtons = [](unsigned char* out) { *out = 0; };
    shutdownIoBoard();
    installIoBoardStandIn(board);
  }
  void TearDown() override {
    PlayPaths::TearDown();
    shutdownIoBoard();
    installIoBoardStandIn(IoBoard::EntryPoints{});
  }
};

TEST_F(BoardLamps, RedWhileEnemyShotsFlyAndYellowWhileAnEnemyAims) {
  // The enemy aims, and fires at a point well aside of the craft, on its second update.
  writeGameData(
      "function aim() VAR[0] = VAR[0] + 1 if VAR[0] == 2 then LockOn() FireNoSeek(60, 10, 60) end end\n"
      "function stage01() SetBGSpeed(0) Enemy(0, 'aim', 0, 10, 60) Wait(100000) end\n");
  startGame(1);
  // As the boot screen does; a start waits on a running engine.
  ASSERT_TRUE(ioBoard().startBoard());
  ASSERT_TRUE(ioBoard().present());
  EXPECT_EQ(lampsSent, std::vector<int>{kLampAllOff});
  // The enemy aims and fires during the walk of its second update: the yellow lamp at once,
  // the red one with the next frame's look at the shots.
  int frame = 0;
  while (game()->enemyShots.empty() && ++frame < 10) frames(1);
  ASSERT_EQ(game()->enemyShots.size(), 1u);
  EXPECT_EQ(lampsSent, (std::vector<int>{kLampAllOff, kLampYellowBlink}));
  frames(1);
  EXPECT_EQ(lampsSent, (std::vector<int>{kLampAllOff, kLampYellowBlink, kLampRedBlink}));
  // Sent once when they change, not every frame.
  frames(5);
  EXPECT_EQ(lampsSent.size(), 3u);

  // The shot and the enemy gone, both lamps go off.
  for (Actor* shot : game()->enemyShots) shot->dead = true;
  game()->deleteAllEnemies();
  frames(2);
  EXPECT_TRUE(game()->enemyShots.empty());
  EXPECT_EQ(lampsSent,
            (std::vector<int>{kLampAllOff, kLampYellowBlink, kLampRedBlink, kLampRedOff, kLampYellowOff}));
}

TEST_F(PlayPaths, AMissileThatReachesItsTargetHitsItForTwenty) {
  struct Case {
    float life;
    bool killed;
  };
  // The shipped pack, for the sprite frames whose widths give the reach.
  std::filesystem::copy_file(std::string(VT_GAME_DIR) + "/qx.p", root_ / "qx.p");
  writeGameData("function stage01() SetBGSpeed(0) Wait(2) Enemy(0, 1, 0, 10, 60) Wait(100000) end\n");
  for (const Case& c : {Case{30.0f, false}, Case{3.0f, true}}) {
    SCOPED_TRACE(c.life);
    startGame(1);
    PlayState& play = resourceBank().play;
    frames(4);
    ASSERT_EQ(game()->enemies.size(), 1u);
    auto* enemy = static_cast<Enemy*>(game()->enemies.front());
    enemy->life = c.life;
    enemy->incoming = true;
    const int scoreBefore = play.score;
    // Launched right on its target: the walk's next pass finds it there.
    Missile* missile = launchPlayerMissile(enemy->position, enemy->id, Missile::kPlayerFrame);
    ASSERT_NE(missile, nullptr);
    ASSERT_EQ(game()->playerMissiles.size(), 1u);
    frames(1);
    // Spent on the hit, it leaves its list on its next update.
    ASSERT_EQ(game()->playerMissiles.size(), 1u);
    EXPECT_TRUE(missile->dead);
    const bool hitSound = soundBank().playedThisFrame[11];
    if (c.killed) {
      EXPECT_TRUE(game()->enemies.empty() || enemy->dead);
      EXPECT_EQ(play.hitCount, 2);  // a blow above 2 counts twice
      EXPECT_GT(play.score, scoreBefore);
    } else {
      ASSERT_EQ(game()->enemies.size(), 1u);
      EXPECT_FALSE(enemy->dead);
      EXPECT_FLOAT_EQ(enemy->life, c.life - 20.0f);
      EXPECT_FALSE(enemy->incoming);
      EXPECT_EQ(play.hitCount, 0);
      EXPECT_TRUE(hitSound);
    }
    frames(1);
    EXPECT_TRUE(game()->playerMissiles.empty());
    taskList().destroyAll();
  }
}

TEST_F(PlayPaths, TheScriptWaitsOnTheEndingUntilTheCreditsAreOver) {
  writeGameData("function stage01() SetBGSpeed(0) Ending() done = ReadWDT() Wait(100000) end\n");
  startGame(1);
  frames(1);
  ASSERT_EQ(count("MissionCompleteTask"), 1);
  EXPECT_EQ(game()->waitFrames, -2);
  // 300 frames of MISSION COMPLETE, counted from the one it opened in; in its last it hands
  // over to the credits (here a stand-in that lives for that one update).
  frames(298);
  EXPECT_EQ(count("MissionCompleteTask"), 1);
  EXPECT_EQ(game()->waitFrames, -2);
  frames(1);
  EXPECT_EQ(count("MissionCompleteTask"), 0);
  EXPECT_EQ(count("StaffCreditsTask"), 0);
  EXPECT_TRUE(std::isnan(gametest::globalNumber(game()->luaState(), "done")));
  // The next frame sees both gone and ends the wait; the one after resumes the script.
  frames(1);
  EXPECT_EQ(game()->waitFrames, 0);
  EXPECT_TRUE(std::isnan(gametest::globalNumber(game()->luaState(), "done")));
  frames(1);
  EXPECT_FALSE(std::isnan(gametest::globalNumber(game()->luaState(), "done")));
  EXPECT_EQ(game()->waitFrames, 100000);
}

}  // namespace
