// The GameTask's actor walk: every list once in order, removals as they come, and the
// collisions between the lists.
#include <glm/geometric.hpp>

#include "actors/ground_object.h"
#include "actors/player_craft.h"
#include "actors/sprite_frame.h"
#include "game/game_task.h"
#include "input/io_board.h"

namespace {
constexpr float kGroundFactor = 0.8f;
constexpr float kEnemyShotReach = 0.4f;

float widthOf(const Actor& actor) { return actor.frame ? actor.frame->worldW * actor.scaleX : 0.0f; }
}  // namespace

void GameTask::walkActors(const InputState&) {
  const bool shielded = !player || !player->vulnerable();

  // 1. Ground objects, solid against shots and the craft while bgHit is on.
  for (auto it = groundObjects.begin(); it != groundObjects.end();) {
    Actor& ground = **it;
    if (ground.update()) {
      removeActor(groundObjects, it, groundPool);
      continue;
    }
    if (bgHit) {
      for (Actor* shot : playerShots)
        if (hitsGround(ground, *shot, kGroundFactor)) shot->dead = true;
      if (!shielded && hitsGround(ground, *player, kGroundFactor)) player->hit = true;
    }
    ++it;
  }
  // 2, 3. The craft's shots and missiles.
  walkList(playerShots, shotPool);
  walkList(playerMissiles, missilePool);
  // 4. Enemy shots against the craft; 5. the red lamp shows whether any remain.
  walkList(enemyShots, missilePool);
  for (Actor* shot : enemyShots) {
    if (shielded) break;
    if (glm::distance(player->position, shot->position) < (widthOf(*shot) + widthOf(*player)) * kEnemyShotReach) {
      shot->dead = true;
      player->hit = true;
    }
  }
  const bool shotsRemain = !enemyShots.empty();
  if (shotLampOn != shotsRemain) sendLamp(shotsRemain ? kLampRedBlink : kLampRedOff);
  shotLampOn = shotsRemain;
  // 6. Enemies; 7. the yellow lamp shows whether one is locking on.
  walkList(enemies, enemyPool);
  bool warning = false;
  if (lockLampOn != warning) sendLamp(warning ? kLampYellowBlink : kLampYellowOff);
  lockLampOn = warning;
  // 8. Effects.
  walkList(debrisEffects, effectPool);
  walkList(explosionEffects, effectPool);
}
