#pragma once
// A ground object of the map: a camera-facing sprite at ground height that scrolls with
// the background and wraps sideways every 256 units.
#include "actors/actor.h"

struct GroundObject : Actor {
  GroundObject(SpriteFrame* frame, const glm::vec3& position);
  // Scrolls by the PlayState's speeds; true once it has passed z < -20.
  bool update() override;
};

// The ground test of the map: whether the solid object `ground` touches `other`.
bool hitsGround(const Actor& ground, const Actor& other, float factor);
