#pragma once
// A cut-in picture (panel 0, 1 or 2 of img/cutin.png) that opens from 1/19 of its height to
// full height in 19 frames, stays 100 frames and closes to 1/20 by frame 140.
#include "game/game_overlay.h"

class CutinTask : public GameOverlay {
 public:
  static constexpr int kFrames = 140;

  explicit CutinTask(int panel);
  bool update() override;
  void draw() override;
  const char* name() const override { return "CutinTask"; }
  // The vertical scale shown after `frameCount` updates.
  static float verticalScale(int frameCount);

 private:
  int frameCount_ = 0;
  int panel_ = 0;
};
