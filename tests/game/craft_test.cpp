// The player craft in a running game: steering, the entry ramp and boost, the distance
// score, invulnerability, the death sequence, the missile button of both characters and
// the three game modes, locks and the lock radius.
#include <gtest/gtest.h>

#include "actors/enemy.h"
#include "actors/player_craft.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/input.h"
#include "game/game_task.h"
#include "game/support/game_fixture.h"
#include "game/support/play_helpers.h"

namespace {

using gametest::GameFixture;
using gametest::HeldKeys;
namespace input = engine::input;

// The tests write a small stage script, start a game on it, advance it by counted frames and read
// the craft and the play state back. The counts are what is being tested, so an extra or missing
// frame breaks the checks. States that would be slow to reach, such as a hit or a set of locks,
// are written straight into the running game. The game mode and play values sit in the resource
// bank, outside the game itself.
constexpr char kWaitingStage[] = "function stage01() Wait(100000) end\n";

class Craft : public GameFixture {
 protected:
  // The missile test leaves mode 2 in the bank after its last case, and the bank outlives the
  // game, so the mode goes back to 0 here for the tests that follow.
  void TearDown() override {
    resourceBank().gameMode = 0;
    GameFixture::TearDown();
  }
  // Needs a started game with a living craft: the player pointer is null once the death sequence
  // has ended.
  PlayerCraft& craft() { return *game()->player; }
};

TEST_F(Craft, HoldingRightReachesTheEdgeIn20FramesAndStaysThere) {
  writeGameData(kWaitingStage);
  startGame();
  HeldKeys keys;
  frames(1);
  EXPECT_FLOAT_EQ(craft().position.y, 14.0f);  // the first update brings it down from 50
  keys.hold({input::kScanRight});
  frames(19);
  EXPECT_LT(craft().position.x, 3.0f);
  frames(1);
  EXPECT_FLOAT_EQ(craft().position.x, 3.0f);
  frames(10);
  EXPECT_FLOAT_EQ(craft().position.x, 3.0f);
  // The target stops at the edge as well, so it does not run on past 3.0 while the key stays held.
  EXPECT_FLOAT_EQ(craft().moveTarget.x, 3.0f);
}

TEST_F(Craft, EntryBoostAndTheDistanceScore) {
  writeGameData(kWaitingStage);
  startGame();
  PlayState& play = resourceBank().play;
  HeldKeys keys;
  frames(1);
  EXPECT_FLOAT_EQ(play.bgSpeed, 0.25f);
  // The ramp works out at 0.025 a frame: the 30th frame gives 0.25 + 29 x 0.025 = 0.975, and the
  // next one reaches 1.0.
  frames(28);
  EXPECT_EQ(play.score, 0);  // no distance score while the entry runs
  frames(1);
  EXPECT_EQ(craft().entryTimer, 0);
  EXPECT_FLOAT_EQ(play.bgSpeed, 0.975f);
  EXPECT_EQ(play.score, 130);  // the entry's last frame already scores: trunc(133.9) to 130
  frames(1);
  EXPECT_FLOAT_EQ(play.bgSpeed, 1.0f);
  EXPECT_EQ(play.score, 260);
  keys.hold({input::kScanC});
  frames(9);
  EXPECT_FLOAT_EQ(play.bgSpeed, 4.4f);
  int before = play.score;
  frames(1);
  EXPECT_EQ(play.score - before, 600);
  keys.release();
  frames(48);
  EXPECT_GT(play.bgSpeed, 1.0f);
  // The slowdown passes below 1.0 for a single frame before the speed settles at exactly 1.0,
  // where a frame scores 130 again.
  frames(1);  // the 49th frame after the release
  EXPECT_NEAR(play.bgSpeed, 0.97f, 1e-4);
  frames(1);
  EXPECT_FLOAT_EQ(play.bgSpeed, 1.0f);
  before = play.score;
  frames(1);
  EXPECT_EQ(play.score - before, 130);
}

TEST_F(Craft, InvulnerableFor180FramesThenHitByAShot) {
  // A plain shot parked on the craft each frame, from an enemy that aims at nothing.
  writeGameData(
      "function gunner() SetPos(0, 14, 4.5) if ReadWDT() >= 175 then FireNoSeek(0, 14, 4) end end\n"
      "function stage01() ResetWDT() Enemy(0, 'gunner', 0, 0, 4.5) Wait(100000) end\n");
  startGame();
  // Firing starts at a count of 175, so shots already reach the craft while the timer still
  // protects it. That way the check at 179 frames proves the protection and not a lack of shots.
  frames(179);
  ASSERT_NE(game()->player, nullptr);
  EXPECT_EQ(craft().invulnerableTimer, 1);
  EXPECT_FALSE(craft().hit);
  frames(1);
  EXPECT_EQ(craft().invulnerableTimer, 0);
  frames(2);
  EXPECT_TRUE(craft().hit);
}

TEST_F(Craft, TheTestingCheatLetsNoShotHitTheCraftUntilItIsOff) {
  writeGameData(
      "function gunner() SetPos(0, 14, 4.5) if ReadWDT() >= 175 then FireNoSeek(0, 14, 4) end end\n"
      "function stage01() ResetWDT() Enemy(0, 'gunner', 0, 0, 4.5) Wait(100000) end\n");
  startGame();
  PlayerCraft::invincible = true;
  frames(400);
  // The flag is static and would carry over into later tests, so the results are copied first and
  // the flag is cleared before anything is checked.
  const bool hitWhileInvincible = craft().hit;
  const std::size_t shotsInFlight = game()->enemyShots.size();
  PlayerCraft::invincible = false;
  EXPECT_FALSE(hitWhileInvincible);
  EXPECT_GT(shotsInFlight, 0u);  // they pass through instead of dying on the craft
  frames(2);
  EXPECT_TRUE(craft().hit);
}

TEST_F(Craft, TheDeathSequenceEnds61FramesIntoTheCrashWithRespawn40) {
  writeGameData(kWaitingStage);
  startGame();
  frames(40);
  craft().hit = true;
  int frame = 0, crashFrame = -1;
  while (game()->player && frame < 1000) {
    frames(1);
    ++frame;
    // The craft may have been removed by the frame just run, hence the second test of the pointer.
    // If no crash is seen, crashFrame stays -1 and the assertion below fails.
    if (crashFrame < 0 && game()->player && game()->player->deathTimer > PlayerCraft::kCrashed) crashFrame = frame;
  }
  ASSERT_GT(crashFrame, 92);  // the fall starts at deathTimer 92
  // Both ends count: a crash first seen in frame 120 means that the craft is gone after frame 180.
  EXPECT_EQ(frame - crashFrame + 1, 61);
  EXPECT_EQ(game()->respawnTimer, 40);
  EXPECT_FLOAT_EQ(resourceBank().play.bgSpeed, 0.0f);
  EXPECT_GT(game()->explosionEffects.size(), 0u);
}

TEST_F(Craft, TheMissileButtonOfBothCharactersInEachMode) {
  struct Case {
    const char* name;
    int character, gameMode, missiles, locked, launched, spent;
  };
  // In FULLPOWER launches cost nothing and the stock is no limit: 3 missiles and 5 locks launch 5,
  // where the normal mode launches 3 and ends with none.
  const Case cases[] = {
      {"TOVALI straight ahead", 0, 0, 40, 0, 1, 1},
      {"TOVALI at the longest lock", 0, 0, 40, 3, 1, 1},
      {"SUNEKA with nothing locked", 1, 0, 40, 0, 0, 0},
      {"SUNEKA 3 missiles 5 locks", 1, 0, 3, 5, 3, 3},
      {"SUNEKA FULLPOWER", 1, 1, 3, 5, 5, 0},
      {"TOVALI FULLPOWER", 0, 1, 40, 0, 1, 0},
      {"TOVALI VULCAN ONLY", 0, 2, 40, 3, 0, 0},
  };
  writeGameData(
      "function stage01() for i = 1, 5 do Enemy(0, 1, i - 3, 0, 100) end Wait(100000) end\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resourceBank().gameMode = c.gameMode;
    startGame(1, c.character);
    HeldKeys keys;
    frames(2);
    resourceBank().play.missiles = c.missiles;
    int i = 0;
    for (Actor* a : game()->enemies) {
      auto* e = static_cast<Enemy*>(a);
      // The middle one has been locked longest.
      e->lock = i < c.locked ? (i == 1 ? 20 : 10) : 0;
      ++i;
    }
    keys.hold({input::kScanX});
    frames(1);
    EXPECT_EQ(static_cast<int>(game()->playerMissiles.size()), c.launched);
    EXPECT_EQ(resourceBank().play.missiles, c.missiles - c.spent);
    std::vector<bool> incoming;
    for (Actor* a : game()->enemies) incoming.push_back(static_cast<Enemy*>(a)->incoming);
    // Character 1 serves locked enemies in list order, so 3 missiles mark the first three.
    // Character 0 sends its one missile to the longest lock: with locks 10, 20, 10, 0, 0 only the
    // second enemy is marked.
    if (c.character == 1 && c.launched > 0) {
      for (int k = 0; k < 5; ++k) EXPECT_EQ(incoming[static_cast<std::size_t>(k)], k < c.launched) << k;
    } else if (c.launched > 0 && c.locked > 0) {
      EXPECT_EQ(incoming, (std::vector<bool>{false, true, false, false, false}));
    }
    taskList().destroyAll();
  }
}

TEST_F(Craft, ALockLasts50FramesAndTheRadiusShrinksWithDistance) {
  writeGameData("function stage01() Enemy(0, 1, 0, 0, 150) Wait(100000) end\n");
  startGame();
  frames(2);
  auto* enemy = static_cast<Enemy*>(game()->enemies.front());
  ASSERT_NE(enemy, nullptr);
  enemy->lock = 1;
  // A lock counts up by one a frame from 1, and drops to 0 instead of reaching 51.
  frames(49);
  EXPECT_EQ(enemy->lock, 50);
  frames(1);
  EXPECT_EQ(enemy->lock, 0);

  struct Case {
    float z, offset;
    bool locks;
  };
  // The pairs close in on a radius of 25 at z 0, 13 at z 100 and 1 at z 200, which is 12 less for
  // every 100 units. No frame runs in between, so the positions written here stand.
  for (const Case& c : {Case{0, 24.9f, true}, Case{0, 25.1f, false}, Case{100, 12.9f, true}, Case{100, 13.1f, false},
                        Case{200, 0.9f, true}, Case{200, 1.1f, false}}) {
    enemy->lock = 0;
    enemy->incoming = false;
    enemy->position.z = c.z;
    craft().cursor = glm::vec3(100, 100, 0);
    enemy->screenPos = glm::vec3(100 + c.offset, 100, 0);
    EXPECT_EQ(craft().lockOnTest(*enemy), c.locks) << c.z << " " << c.offset;
    EXPECT_EQ(enemy->lock, c.locks ? 1 : 0);
  }
  // With the lock cleared and the enemy right under the cursor, the missile on its way is the one
  // reason left to refuse.
  enemy->lock = 0;
  enemy->incoming = true;  // an enemy with a missile on its way cannot be locked again
  enemy->screenPos = craft().cursor;
  EXPECT_FALSE(craft().lockOnTest(*enemy));
}

}  // namespace
