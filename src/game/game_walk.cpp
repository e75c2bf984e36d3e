// The GameTask's actor walk: every list once in order, removals as they come, and the
// collisions between the lists, tested for each actor right after its own update.
#include <glm/geometric.hpp>

#include "actors/actor_registry.h"
#include "actors/actor_steps.h"
#include "actors/enemy.h"
#include "actors/ground_object.h"
#include "actors/missile.h"
#include "actors/player_craft.h"
#include "app/sound_bank.h"
#include "game/damage.h"
#include "game/game_task.h"
#include "input/io_board.h"

namespace {
constexpr float kGroundFactor = 0.8f;
constexpr float kEnemyShotReach = 0.4f;
constexpr float kMissileReach = 2.0f;
constexpr float kVulcanShotReach = 1.5f, kEnemyReach = 0.5f;
constexpr float kMissileDamage = 20.0f, kVulcanDamage = 1.0f;
constexpr int kMissileHitSound = 11, kVulcanHitSound = 12;
}  // namespace

void GameTask::deleteAllEnemies() { destroyList(enemies, enemyPool); }

void GameTask::walkActors(const InputState&) {
  // The craft is shielded when absent, under script control or still invulnerable.
  const bool shielded = !player || !player->vulnerable();

  // 1. Ground objects, solid against shots and the craft while bgHit is on.
  walk(groundObjects, groundPool, [&](Actor& ground) {
    if (!bgHit) return;
    for (Actor* shot : playerShots)
      if (shot && hitsGround(ground, *shot, kGroundFactor)) shot->dead = true;
    if (!shielded && hitsGround(ground, *player, kGroundFactor)) player->hit = true;
  });
  // 2. The craft's shots.
  walkList(playerShots, shotPool);
  // 3. The craft's missiles against their targets.
  walk(playerMissiles, missilePool, [&](Actor& actor) {
    auto* maybeMissile = dynamic_cast<Missile*>(&actor);
    if (!maybeMissile || maybeMissile->target < 0) return;
    Missile& missile = *maybeMissile;
    auto* target = dynamic_cast<Enemy*>(lookupActor(missile.target));
    if (!target) return;
    if (spheresTouch(missile, *target, kMissileReach)) {
      missile.dead = true;
      if (!damageEnemy(*this, *target, kMissileDamage)) soundBank().playSound(kMissileHitSound);
      target->incoming = false;
    }
  });
  // 4. Enemy shots against the craft; 5. the red lamp shows whether any remain.
  walk(enemyShots, missilePool, [&](Actor& shot) {
    if (shielded) return;
    if (glm::distance(player->position, shot.position) < (frameWidth(shot) + frameWidth(*player)) * kEnemyShotReach) {
      shot.dead = true;
      player->hit = true;
    }
  });
  const bool shotsRemain = !enemyShots.empty();
  if (shotLampOn != shotsRemain) sendLamp(shotsRemain ? kLampRedBlink : kLampRedOff);
  shotLampOn = shotsRemain;
  // 6. Enemies against the craft's aim and shots; 7. the yellow lamp shows a warning.
  bool warning = false;
  walkEnemies(warning);
  if (lockLampOn != warning) sendLamp(warning ? kLampYellowBlink : kLampYellowOff);
  lockLampOn = warning;
  // 8. Effects.
  walkList(debrisEffects, effectPool);
  walkList(explosionEffects, effectPool);
}

void GameTask::walkEnemies(bool& warning) {
  walk(enemies, enemyPool, [&](Actor& actor) {
    // Only while a craft flies under the player's control; otherwise shots pass through.
    if (!player || player->scripted) return;
    auto* maybeEnemy = dynamic_cast<Enemy*>(&actor);
    if (!maybeEnemy) return;
    Enemy& enemy = *maybeEnemy;
    if (enemy.warning) warning = true;
    if (!player->hit) player->lockOnTest(enemy);
    const float enemyReach = frameWidth(enemy) * kEnemyReach;
    for (Actor* shot : playerShots) {
      if (!shot) continue;
      if (glm::distance(shot->position, enemy.position) < frameWidth(*shot) * kVulcanShotReach + enemyReach) {
        damageEnemy(*this, enemy, kVulcanDamage);
        shot->dead = true;
        soundBank().playSound(kVulcanHitSound);
        break;
      }
    }
  });
}
