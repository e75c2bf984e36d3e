#pragma once
// "MISSION COMPLETE" for 300 frames after the script's Ending, then the staff credits.
#include "app/task.h"

class MissionCompleteTask : public Task {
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
