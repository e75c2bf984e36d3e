#pragma once
// The pause: not an overlay, so the game below stands still while it is on top. START
// closes it, but not within its first three updates.
#include "app/task.h"

class PauseTask : public Task {
 public:
  bool update() override;
  void draw() override;
  const char* name() const override { return "PauseTask"; }

 private:
  int frameCount_ = 0;
};
