/*
 * Applies a blow to an enemy and settles its death at once in the shared PlayState, while the
 * enemy itself is only marked dead and not freed.
 */
#include "game/damage.h"

#include "actors/effect.h"
#include "actors/enemy.h"
#include "actors/play_field.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "game/scoring.h"

namespace {
constexpr float kHeavyBlow = 2.0f;
constexpr int kLargeEnemyKind = 2;
constexpr int kLargeFactor = 100;
constexpr int kDebrisPieces = 32;
constexpr int kLargeSound = 9, kSmallSound = 4;
}  // namespace

bool damageEnemy(PlayField&, Enemy& enemy, float amount) {
  enemy.life -= amount;
  if (enemy.life > 0.0f) return false;
  PlayState& play = resourceBank().play;
  enemy.dead = true;
  // A killing blow of exactly 2.0 still counts one hit; only more than that counts two.
  play.hitCount = addScore(play.hitCount, amount > kHeavyBlow ? 2 : 1);
  // An enemy without a frame has no kind to read and is treated as a small one.
  if (enemy.frame && enemy.frame->kind == kLargeEnemyKind) {
    play.score = addScore(play.score, multiplyScore(enemy.scoreValue, kLargeFactor));
    soundBank().playSound(kLargeSound);
    for (int i = 0; i < kDebrisPieces; ++i) spawnDebris(enemy.position);
  } else {
    play.score = addScore(play.score, enemy.scoreValue);
    soundBank().playSound(kSmallSound);
  }
  spawnEnemyExplosion(enemy.position, enemy.velocity);
  return true;
}
