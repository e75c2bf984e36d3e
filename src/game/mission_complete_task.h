#pragma once
// "MISSION COMPLETE" for 300 frames after the script's Ending, then the staff credits.
#include "game/game_overlay.h"

class MissionCompleteTask : public GameOverlay {
 public:
  static constexpr int kFrames = 300;

  MissionCompleteTask();
  ~MissionCompleteTask() override;
  bool update() override;
  void draw() override;
  const char* name() const override { return "MissionCompleteTask"; }

 private:
  int frameCount_ = 0;
};
