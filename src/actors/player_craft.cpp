#include "actors/player_craft.h"

#include "actors/sprite_frame.h"
#include "app/resource_bank.h"

PlayerCraft::PlayerCraft(int character, const int (&poses)[5])
    : Actor(resourceBank().characterFrames[poses[0] & 511], {kStartX, kStartY, kStartZ}), character(character) {
  for (int i = 0; i < 5; ++i) poseFrames[i] = poses[i];
  if (frame) frameTimer = frame->delay;
}

bool PlayerCraft::update() {
  // Never hit: the hit flag stays clear whatever collisions marked.
  dead = false;
  hit = false;
  age += 1;
  return false;
}
