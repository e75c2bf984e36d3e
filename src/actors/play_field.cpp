/*
 * Owns the running game's actors and frees each through the pool it came from, except the craft,
 * which is deleted directly. Other code reaches the field through one global pointer.
 */
#include "actors/play_field.h"

#include <algorithm>

#include "actors/effect.h"
#include "actors/enemy.h"
#include "actors/ground_object.h"
#include "actors/missile.h"
#include "actors/player_craft.h"
#include "actors/vulcan_shot.h"

namespace {
PlayField* current = nullptr;
}  // namespace

PlayField* playField() { return current; }
void setPlayField(PlayField* field) { current = field; }

PlayField::PlayField()
    : groundPool(sizeof(GroundObject)),
      shotPool(sizeof(VulcanShot)),
      missilePool(sizeof(Missile)),
      effectPool(sizeof(Effect)),
      enemyPool(sizeof(Enemy)) {}

PlayField::~PlayField() {
  // Runs while the member pools still exist, since the actors live in them.
  destroyActors();
  // Leaves the pointer alone if another field has already become current.
  if (current == this) current = nullptr;
}

void PlayField::removeAt(ActorList& list, std::size_t i, ActorPool& pool) {
  Actor* actor = list.at(i);
  if (!actor) return;
  // Emptied before the destroy, so the list never holds a freed actor.
  list.punch(i);
  pool.destroy(actor);
}

void PlayField::destroyList(ActorList& list, ActorPool& pool) {
  if (list.walking < 0) {
    for (Actor* actor : list)
      if (actor) pool.destroy(actor);
    list.clear();
    return;
  }
  const std::size_t keep = static_cast<std::size_t>(list.walking);
  for (std::size_t i = 0; i < list.slots(); ++i) {
    if (i == keep) continue;
    removeAt(list, i, pool);
  }
  // The actor being stepped must not be freed during its own update; the flag makes an Enemy or
  // Missile report itself finished.
  if (Actor* running = list.at(keep)) running->dead = true;
}

void PlayField::destroyActors() {
  delete player;
  player = nullptr;
  destroyList(groundObjects, groundPool);
  destroyList(playerShots, shotPool);
  destroyList(playerMissiles, missilePool);
  destroyList(enemyShots, missilePool);
  destroyList(enemies, enemyPool);
  destroyList(debrisEffects, effectPool);
  destroyList(explosionEffects, effectPool);
}
