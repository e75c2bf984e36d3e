#pragma once
// What the actors of one game share: the five pools, the seven lists, the craft, the HUD
// sprite the markers and the cursor are queued on, and the game's character. The GameTask
// is the play field of its game; actors reach it through playField() to spawn shots,
// missiles and effects into the lists.
#include "actors/actor.h"
#include "actors/actor_list.h"
#include "actors/actor_pool.h"
#include "engine/types.h"

struct PlayerCraft;

struct PlayField {
  PlayField();
  virtual ~PlayField();
  PlayField(const PlayField&) = delete;
  PlayField& operator=(const PlayField&) = delete;

  // Runs the update of every actor of the list once, in order (including actors appended
  // meanwhile), and removes the ones that report they are finished.
  void walkList(ActorList& list, ActorPool& pool) {
    walk(list, pool, [](Actor&) {});
  }
  // The same walk, calling `survivor` with each actor that stays, right after its update.
  template <typename F>
  void walk(ActorList& list, ActorPool& pool, F&& survivor) {
    for (std::size_t i = 0; i < list.slots(); ++i) {
      Actor* actor = list.at(i);
      if (!actor) continue;
      list.walking = static_cast<long>(i);
      const bool finished = actor->update();
      list.walking = -1;
      if (finished) {
        removeAt(list, i, pool);
      } else {
        survivor(*actor);
      }
    }
    list.compact();
  }
  // Destroys the actor at slot i of a list being walked and leaves a hole there.
  void removeAt(ActorList& list, std::size_t i, ActorPool& pool);
  // Destroys every actor of a list. During the list's own walk the actor being updated
  // cannot go at once: it is marked dead and leaves at the end of its update.
  void destroyList(ActorList& list, ActorPool& pool);
  // Every actor of every list, then the craft.
  void destroyActors();

  ActorPool groundPool, shotPool, missilePool, effectPool, enemyPool;
  ActorList groundObjects, playerShots, playerMissiles, enemyShots, enemies, debrisEffects, explosionEffects;

  PlayerCraft* player = nullptr;
  int respawnTimer = 0;
  int character = 0;  // 0 TOVALI, 1 SUNEKA
  engine::Handle hudSprite = engine::kNone;
};

// The play field of the running game, or null.
PlayField* playField();
void setPlayField(PlayField* field);
