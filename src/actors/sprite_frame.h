#pragma once
// One drawable cut-out of a play texture: where it lies, how large it is in the world,
// where it is anchored and which frame follows it in an animation.
#include "engine/types.h"

struct SpriteFrame {
  int kind = 0;  // 0 plain, 1 solid ground object, 2 large enemy
  engine::Handle batch = engine::kNone;
  float u = 0, v = 0, w = 0, h = 0;  // source rectangle, texture pixels
  float worldW = 0, worldH = 0;      // drawn size, world units
  float anchorX = 0, anchorY = 0;    // source pixels from the actor's position
  SpriteFrame* next = nullptr;
  int delay = 0;     // 0: the animation stops here
  float scale = 0;   // world units per source pixel
};
