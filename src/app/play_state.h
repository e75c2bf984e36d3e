#pragma once
// The values of the game in play that scripts, actors and overlays reach from outside the
// GameTask. They live in the ResourceBank; each GameTask sets them at its start.
#include <cstdint>

#include "engine/types.h"

struct PlayState {
  float bgXFactor = 0;     // craft x to sideways scroll
  float boostEnabled = 0;  // 1.0 when the craft may boost
  float bgSpeed = 0;       // forward scroll, world units per frame
  float bgXSpeed = 0;      // sideways scroll
  int stage = 0;           // 1-based, keeps counting past 18
  int lives = 0;           // spare craft in stock
  int score = 0;
  int missiles = 0;
  int hitCount = 0;        // kills in the current stage
  int highScore = 0;       // never saved: every run starts at 5,000,000
  int nextExtend = 0;
  int extendInterval = 0;
  int extendsLeft = 0;
  float rank = 0;          // dynamic difficulty 0..1
  float baseRank = 0;      // from the difficulty setting
  std::uint32_t newUnlocks = 0;  // unlock bits earned in this game
  engine::Handle cameraHandle = engine::kNone;
};
