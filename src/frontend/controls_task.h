#pragma once
// The control settings over the options: the joystick buttons of the four actions, the move
// method and the up/down sense. The only way back is SAVE AND RETURN.
#include "app/task.h"
#include "frontend/menu/menu.h"

class ControlsTask : public Task {
 public:
  enum Phase : int { kFadeIn = 0, kActive = 1, kFadeOut = 2 };
  enum Item : int {
    kVulcan = 0,
    kMissile,
    kBoost,
    kStart,
    kMoveMethod,
    kUpDown,
    kReset,
    kSaveAndReturn,
  };

  ControlsTask();
  bool update() override;
  void draw() override;
  const char* name() const override { return "ControlsTask"; }

  int alpha() const;

  int phase = kFadeIn;
  int counter = 0;
  Menu menu;
};
