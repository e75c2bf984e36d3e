#include "actors/vulcan_shot.h"

#include "actors/effect.h"
#include "app/resource_bank.h"

namespace {
constexpr int kVulcanOnly = 2;
constexpr float kGroundHeight = 1.0f;
constexpr float kBurstScale = 0.7f;
}  // namespace

VulcanShot::VulcanShot() : Actor(resourceBank().characterFrames[kFrame], glm::vec3(0.0f)) {
  velocity = glm::vec3(0.0f, 0.0f, 1.0f);
}

bool VulcanShot::update() {
  const float range = resourceBank().gameMode == kVulcanOnly ? kVulcanOnlyRange : kRange;
  position += velocity;
  age += 1;
  if (position.y < kGroundHeight) {
    spawnExplosion(position, kBurstScale, true, glm::vec3(0.0f));
    return true;
  }
  // "Not within range" so that a position that is not a number ends the shot too.
  return dead || !(position.z <= range);
}
