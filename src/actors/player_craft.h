#pragma once
// The player's craft as the play core knows it: an actor at (0, 14, 4) with the states the
// game reads (hit, under script control, invulnerable). This one flies nowhere, fires
// nothing and is never hit; the steering, weapons and death sequence build on it.
#include "actors/actor.h"

struct PlayerCraft : Actor {
  static constexpr float kStartX = 0.0f, kStartY = 14.0f, kStartZ = 4.0f;

  PlayerCraft(int character, const int (&poseFrames)[5]);
  bool update() override;
  // After the camera has followed the craft.
  void afterCameraStep() {}
  // The lock-on test against one enemy.
  void lockOnTest(Actor&) {}
  // Whether collisions can touch the craft: never, for this craft.
  bool vulnerable() const { return false; }

  int character = 0;
  int poseFrames[5] = {0, 2, 4, 6, 8};
  bool hit = false;        // the dead flag's meaning for the craft: it was hit
  bool scripted = false;   // under script control
  int invulnerableTimer = 0;
  int entryTimer = 0;
  int deathTimer = 0;
};
