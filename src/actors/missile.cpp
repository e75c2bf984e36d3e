/*
 * Launches missiles and steers them each frame in one of three ways. The launch functions share
 * one helper that takes a missile from the field's pool, gives it a frame and start position and
 * appends it to the chosen list; they then set the owner, target and mode that update uses to pick
 * the steering. Each kind leaves smoke, a trail or flame behind it and returns true once outside
 * its bounds.
 */
#include "actors/missile.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_registry.h"
#include "actors/actor_steps.h"
#include "actors/effect.h"
#include "actors/play_field.h"
#include "actors/player_craft.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"

namespace {

constexpr int kHomingStartAge = 14;
constexpr int kSmokeEvery = 3;
constexpr int kTrailEvery = 8;

SpriteFrame* characterFrame(int index) {
  if (index < 0 || index >= ResourceBank::kCharacterFrames) return nullptr;
  return resourceBank().characterFrames[static_cast<std::size_t>(index)];
}

// The field's bounds are written as "not inside", so that a position that is not a number
// leaves the field too.
bool enemyShotOutside(const glm::vec3& p) {
  return !(p.z >= 2.0f && p.z <= 200.0f && p.x >= -200.0f && p.x <= 200.0f);
}
bool playerMissileOutside(const glm::vec3& p) {
  return !(p.z >= -100.0f && p.z <= 200.0f && p.x >= -200.0f && p.x <= 200.0f);
}

// The member pointer chooses the list. An index without a frame leaves the one set by the
// constructor.
Missile* launch(ActorList PlayField::*list, int frameIndex, const glm::vec3& position) {
  PlayField* field = playField();
  if (!field) return nullptr;
  Missile* m = field->missilePool.create<Missile>();
  if (!m) return nullptr;
  if (SpriteFrame* f = characterFrame(frameIndex)) {
    m->frame = f;
    m->frameTimer = f->delay;
  }
  m->position = position;
  // updateSeeking divides by this depth, so it has to be stored before the first update.
  m->vars[Missile::kLaunchZVar] = position.z;
  (field->*list).push_back(m);
  return m;
}

}  // namespace

Missile::Missile() : Actor(characterFrame(kPlayerFrame), glm::vec3(0.0f)) {
  if (frame) frameTimer = frame->delay;
}

bool Missile::update() {
  if (dead) return true;
  // Ownership is tested first, so seeking makes no difference to a player's missile.
  if (enemyOwned) return seeking ? updateSeeking() : updatePlain();
  return updatePlayer();
}

bool Missile::updateSeeking() {
  const PlayState& play = resourceBank().play;
  // With r 0 and bgSpeed 1, a launch from z 200 gives k 1.6 at the start and 0.8 at z 100.
  const float r = play.rank + play.baseRank;
  const float z0 = launchZ();
  // The sideways homing speed: largest at launch, falling as the missile comes nearer.
  const float k = std::fabs(play.bgSpeed - 1.0f) * 0.4f + (r + 1.6f) - (z0 - position.z) * (r * 0.49f + 1.6f) / z0;
  // The extra approach speed grows with age up to a limit set by rank: with r 0 it stops at 0.3
  // from age 5.
  const float v = std::min(age * 0.04f + 0.1f, r * 1.3f + 0.3f);
  // Without a craft the last velocity stays, so the missile flies on unsteered.
  if (PlayField* field = playField(); field && field->player) {
    const glm::vec3 dir = normalisedOrZero(field->player->position - position);
    // Only the sideways and height parts follow the craft; depth speed ignores its direction, so
    // the missile cannot turn back after passing it.
    velocity = glm::vec3(dir.x * k, dir.y * k, -(play.bgSpeed * 0.6f + v));
  }
  if (age % kSmokeEvery == 0) spawnSeekingSmoke(position);
  if (enemyShotOutside(position)) return true;
  return Actor::update();
}

bool Missile::updatePlain() {
  advanceFrame(*this, missileFrameTimer, FrameRule::CountFirst);
  if (age % kTrailEvery == 0) spawnShotTrail(position);
  if (enemyShotOutside(position)) return true;
  return Actor::update();
}

bool Missile::updatePlayer() {
  // Speed climbs from 0 at age 0 to 3 at age 30.
  const float s = std::min(age * 0.1f, 3.0f);
  // Looked up by id on each update instead of keeping a pointer, which would dangle once the
  // target is freed. An empty slot gives null and the missile flies straight ahead.
  const Actor* homing = target >= 0 ? lookupActor(target) : nullptr;
  if (homing) {
    // At age 10 s is 1, so the sideways and height parts are three times the direction and depth
    // stands still; at age 14 all three axes move at 1.4 times the direction.
    const glm::vec3 dir = normalisedOrZero(homing->position - position);
    // The missile first spreads sideways and up, then homes in 3D.
    velocity = age < kHomingStartAge ? glm::vec3(dir.x * 3.0f * s, dir.y * 3.0f * s, 0.0f) : dir * s;
  } else {
    velocity = glm::vec3(0.0f, 0.0f, s);
  }
  if (age >= kHomingStartAge) {
    const PlayField* field = playField();
    const bool suneka = field && field->character == 1;
    // Character 1 leaves a flame on every age from 14 on; the others alternate puffs and flames.
    if (!suneka && age % 2 == 0) {
      spawnMissilePuff(position);
    } else {
      spawnMissileFlame(position);
    }
  }
  if (playerMissileOutside(position)) return true;
  return Actor::update();
}

Missile* launchPlayerMissile(const glm::vec3& position, int target, int frameIndex) {
  Missile* m = launch(&PlayField::playerMissiles, frameIndex, position);
  if (!m) return nullptr;
  m->seeking = true;
  m->enemyOwned = false;
  m->target = target;
  return m;
}

Missile* launchSeekingMissile(const glm::vec3& position, int craftId) {
  Missile* m = launch(&PlayField::enemyShots, Missile::kSeekingFrame, position);
  if (!m) return nullptr;
  m->seeking = true;
  m->enemyOwned = true;
  // updateSeeking steers by the field's player, not by this id.
  m->target = craftId;
  return m;
}

Missile* launchPlainShot(const glm::vec3& position, const glm::vec3& velocity, int frameIndex) {
  Missile* m = launch(&PlayField::enemyShots, frameIndex, position);
  if (!m) return nullptr;
  m->seeking = false;
  m->enemyOwned = true;
  m->target = 0;
  m->velocity = velocity;
  return m;
}
