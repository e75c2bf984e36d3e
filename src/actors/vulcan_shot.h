#pragma once
// One bullet of the craft's twin vulcan: flies straight, bursts on the ground, and is gone
// beyond z = 50 (150 in VULCAN ONLY).
#include "actors/actor.h"

struct VulcanShot : Actor {
  static constexpr int kFrame = 31;
  static constexpr float kRange = 50.0f, kVulcanOnlyRange = 150.0f;

  VulcanShot();
  bool update() override;
};
