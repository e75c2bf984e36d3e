#pragma once
// The missile, one kind with three behaviours: the player's homing missile, the enemies'
// seeking missile that homes on the craft, and the enemies' plain aimed shot.
#include <glm/vec3.hpp>

#include "actors/actor.h"

struct Enemy;

struct Missile : Actor {
  static constexpr int kPlayerFrame = 32;
  static constexpr int kSunekaFrame = 109;
  static constexpr int kSeekingFrame = 33;
  static constexpr int kFirstShotFrame = 101;
  static constexpr int kLaunchZVar = kVarCount - 1;  // launchZ lives in the last variable
  static constexpr int kNoTarget = -1;

  Missile();
  bool update() override;

  float launchZ() const { return vars[kLaunchZVar]; }

  bool seeking = true;
  int missileFrameTimer = 0;
  bool enemyOwned = false;
  int target = 0;

 private:
  bool updateSeeking();
  bool updatePlain();
  bool updatePlayer();
};

// Launches into the running play field's lists; null when there is none.
// The craft's missile at `position`, homing on `target` (an id, or -1 for straight ahead).
Missile* launchPlayerMissile(const glm::vec3& position, int target, int frameIndex);
// An enemy's seeking missile, homing on the craft (`craftId`).
Missile* launchSeekingMissile(const glm::vec3& position, int craftId);
// An enemy's plain shot with the given velocity and frame 101..104.
Missile* launchPlainShot(const glm::vec3& position, const glm::vec3& velocity, int frameIndex);
