#pragma once
// Purely visual actors: explosions, debris, smoke and trails. An effect lives for its
// lifeFrames, spins, may grow, scrolls with the background unless told not to, and draws
// turned about the viewing axis with its own opacity.
#include <glm/vec3.hpp>

#include "actors/actor.h"

struct Effect : Actor {
  static constexpr int kGrowing = 3;

  // effectFrameTimer starts at the frame's delay.
  Effect(SpriteFrame* frame, const glm::vec3& position);
  bool update() override;
  void draw() override;

  int effectFrameTimer = 0;
  int lifeFrames = 1;
  int growMode = 0;     // 3: scale grows by 0.14 a frame; other values do nothing
  float spin = 0.0f;    // degrees a frame
  float angle = 0.0f;   // degrees about the viewing axis
  int alpha = 255;
  bool scrolls = true;  // moves with the background
};

// The presets the game spawns, each at `position` and appended to its list of the running
// play field; null when there is none. The Random draws happen in the order noted.

// characterFrames[34], 48 frames, into explosionEffects (the craft's and the ground's).
Effect* spawnExplosion(const glm::vec3& position, float scale, bool scrolls, const glm::vec3& velocity);
// An enemy's: scale 1, scrolling, moving with the enemy.
Effect* spawnEnemyExplosion(const glm::vec3& position, const glm::vec3& velocity);
// One piece of a large enemy, into debrisEffects. Random: frame, velocity z, y, x.
Effect* spawnDebris(const glm::vec3& position);
// Behind an enemy's seeking missile. Random: frame, spin, angle.
Effect* spawnSeekingSmoke(const glm::vec3& position);
// Behind a plain enemy shot: grows, does not scroll.
Effect* spawnShotTrail(const glm::vec3& position);
// Behind TOVALI's missile on even ages. Random: spin, frame, angle.
Effect* spawnMissilePuff(const glm::vec3& position);
// Behind every player missile (TOVALI's on odd ages).
Effect* spawnMissileFlame(const glm::vec3& position);
