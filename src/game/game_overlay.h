#pragma once
// The base of what a game lays over its play (banners, cut-ins, results, the mission
// complete): an overlay owned by the game running when it is made, so that it ends with that
// game however the game ends and never acts on the screen or the game that comes next.
#include "app/task.h"

class GameOverlay : public Task {
 protected:
  GameOverlay();
};
