// Enemies, shots, missiles, effects and damageEnemy in a running game.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "actors/actor_registry.h"
#include "actors/effect.h"
#include "actors/enemy.h"
#include "actors/ground_object.h"
#include "actors/missile.h"
#include "actors/player_craft.h"
#include "actors/sprite_frame.h"
#include "actors/vulcan_shot.h"
#include "app/task_list.h"
#include "app/resource_bank.h"
#include "base/random.h"
#include "game/damage.h"
#include "game/game_task.h"
#include "engine/input.h"
#include "game/support/game_fixture.h"
#include "game/support/play_helpers.h"

namespace {

using gametest::GameFixture;

class Enemies : public GameFixture {};

// The craft stays under script control, so the script's speed holds.
std::string stage(const std::string& body) {
  return "function idle() end\nfunction stage01() TakePlayerControl('idle') " + body + " Wait(100000) end\n";
}

TEST_F(Enemies, TheDefaultBehaviourFiresOneSeekingMissileAtAge60) {
  writeGameData(stage("Enemy(0, 0, 0, 0) Enemy(0, 1, 3, 0)"));
  startGame();
  frames(1);  // created after the walk: the first update is in the next frame
  frames(60);
  EXPECT_EQ(game()->enemyShots.size(), 0u);
  frames(1);  // the 61st update runs at age 60
  ASSERT_EQ(game()->enemyShots.size(), 1u);
  auto* m = static_cast<Missile*>(game()->enemyShots.front());
  EXPECT_TRUE(m->seeking && m->enemyOwned);
  EXPECT_EQ(m->frame, resourceBank().characterFrames[33]);
  frames(100);
  EXPECT_LE(game()->enemyShots.size(), 1u);  // behaviour 1 never fires
}

TEST_F(Enemies, ScrollAndBounds) {
  writeGameData(stage("SetBGSpeed(2.1) near = Enemy(0, 1, 0, 0, 100) Enemy(0, 1, 0, 0, 215)"));
  startGame();
  frames(1);
  EXPECT_EQ(game()->enemies.size(), 2u);
  Actor* near = game()->enemies.front();
  frames(1);
  EXPECT_EQ(game()->enemies.size(), 1u);  // z = 215 went at its first update
  EXPECT_FLOAT_EQ(near->position.z, 99.0f);
  frames(1);
  EXPECT_FLOAT_EQ(near->position.z, 98.0f);
}

TEST_F(Enemies, SeekingMissileStartsWithHomingSpeed195) {
  writeGameData(stage("SetBGSpeed(1)"));
  startGame();
  frames(1);
  PlayState& play = resourceBank().play;
  play.rank = 0.0f;
  play.baseRank = 0.35f;
  const glm::vec3 craft = game()->player->position;
  Missile* m = launchSeekingMissile(craft + glm::vec3(10, 0, 0), game()->player->id);
  ASSERT_NE(m, nullptr);
  m->update();
  EXPECT_NEAR(m->velocity.x, -1.95f, 1e-5);
  EXPECT_NEAR(m->velocity.z, -(0.6f + 0.1f), 1e-5);
}

TEST_F(Enemies, EffectLifeAndGroundWrap) {
  writeGameData(stage("SetBGSpeed(0)"));
  startGame();
  frames(1);
  Effect* e = spawnExplosion(glm::vec3(0, 14, 100), 1.0f, true, glm::vec3(0));
  ASSERT_NE(e, nullptr);
  const int id = e->id;
  frames(48);
  EXPECT_NE(lookupActor(id), nullptr);
  frames(1);
  EXPECT_EQ(lookupActor(id), nullptr);  // the 49th update ended it

  GroundObject object(nullptr, glm::vec3(127, 0, 50));
  resourceBank().play.bgXSpeed = 2.0f;
  object.update();
  EXPECT_FLOAT_EQ(object.position.x, -127.0f);
  resourceBank().play.bgXSpeed = 0.0f;
}

TEST_F(Enemies, DamageScoresCountsHitsAndBreaksLargeEnemies) {
  struct Case {
    int face;
    float amount;
    int score, hits;
    std::size_t debris;
  };
  writeGameData(stage("SetBGSpeed(0)"));
  for (const Case& c : {Case{0, 1.0f, 10000, 1, 0}, Case{0, 20.0f, 10000, 2, 0}, Case{5, 1.0f, 1000000, 1, 32}}) {
    startGame();
    frames(1);
    PlayState& play = resourceBank().play;
    play.score = 0;
    play.hitCount = 0;
    Enemy* e = createEnemy(c.face, 1, glm::vec3(0, 0, 100));
    ASSERT_NE(e, nullptr);
    // The debris draws Random 4 times a piece: frame, z, y, x.
    game_random::random().restart(1);
    EXPECT_TRUE(damageEnemy(*game(), *e, c.amount));
    EXPECT_TRUE(e->dead);
    EXPECT_EQ(play.score, c.score) << c.face;
    EXPECT_EQ(play.hitCount, c.hits) << c.face;
    EXPECT_EQ(game()->debrisEffects.size(), c.debris);
    EXPECT_EQ(game()->explosionEffects.size(), 1u);
    if (c.debris) {
      game_random::Mt19937 same;
      same.restart(1);
      const double frame = same.draw(), z = same.draw(), y = same.draw(), x = same.draw();
      Actor* first = game()->debrisEffects.front();
      EXPECT_EQ(first->frame, resourceBank().characterFrames[26 + static_cast<int>(frame * 4)]);
      EXPECT_FLOAT_EQ(first->velocity.x, static_cast<float>(x - 0.5));
      EXPECT_FLOAT_EQ(first->velocity.y, static_cast<float>(y - 0.5));
      EXPECT_FLOAT_EQ(first->velocity.z, static_cast<float>(z));
    }
    // Hit again in the same frame, it scores again.
    EXPECT_TRUE(damageEnemy(*game(), *e, 1.0f));
    EXPECT_EQ(play.score, 2 * c.score);
    taskList().destroyAll();
  }
}

TEST_F(Enemies, ThreeShotsKillAnEnemyOfLife3) {
  writeGameData("function stage01() SetBGSpeed(0) Wait(2) SetLife(Enemy(0, 1, 0, 0, 30), 3) Wait(100000) end\n");
  startGame();
  frames(4);  // Wait(2) resumes on the fourth frame
  ASSERT_EQ(game()->enemies.size(), 1u);
  auto* e = static_cast<Enemy*>(game()->enemies.front());
  ASSERT_FLOAT_EQ(e->life, 3.0f);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // A shot standing on the enemy: each one takes 1.0 of its life 3.
    auto* shot = game()->shotPool.create<VulcanShot>();
    shot->position = e->position;
    shot->velocity = glm::vec3(0.0f);
    game()->playerShots.push_back(shot);
    frames(1);
    if (i == 3) break;
    // The first two shots leave it flying, with a hit counted for neither.
    ASSERT_EQ(game()->enemies.size(), 1u);
    EXPECT_FALSE(e->dead);
    EXPECT_FLOAT_EQ(e->life, 3.0f - static_cast<float>(i));
    EXPECT_EQ(resourceBank().play.hitCount, 0);
  }
  EXPECT_EQ(resourceBank().play.hitCount, 1);
  EXPECT_TRUE(game()->enemies.empty() || e->dead);
  EXPECT_EQ(resourceBank().play.score % 130, 10000 % 130);  // the kill's 10,000 on top of the flight
}

}  // namespace

namespace {

class Replay : public gametest::GameFixture {};

// The same inputs give the same game: every Random draw and every actor in the same order.
TEST_F(Replay, TheSameInputsGiveTheSameGameTwice) {
  writeGameData(
      "function weave() VAR[0] = VAR[0] + 1 SetVec(math.sin(VAR[0] * 0.1) * 0.2, 0, -0.2) "
      "if VAR[0] % 25 == 0 then FireNoSeek() end end\n"
      "function stage01() for w = 1, 4 do for i = -2, 2 do Enemy(w % 2 == 0 and 5 or 0, 'weave', i * 2, 0, 60) end "
      "Wait(60) end Wait(100000) end\n");
  std::string traces[2];
  for (std::string& trace : traces) {
    if (&trace == &traces[0]) {
      startGame();
    } else {
      taskList().append(std::make_unique<GameTask>(1, 0));
    }
    gametest::HeldKeys keys;
    for (int f = 0; f < 400; ++f) {
      if (f == 40) keys.hold({engine::input::kScanZ});
      if (f % 50 == 10) keys.hold({engine::input::kScanZ, engine::input::kScanX, engine::input::kScanLeft});
      if (f % 50 == 11) keys.hold({engine::input::kScanZ});
      frames(1, true);
      const PlayState& p = resourceBank().play;
      trace += std::to_string(p.score) + " " + std::to_string(p.hitCount) + " " + std::to_string(p.missiles) + " " +
               std::to_string(game()->enemyShots.size()) + " " + std::to_string(game()->debrisEffects.size()) + "\n";
    }
    taskList().destroyAll();
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_NE(traces[0].find(" 1 "), std::string::npos);  // something was hit
}

}  // namespace
