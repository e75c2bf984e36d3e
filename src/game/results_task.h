#pragma once
// The stage results: the stage's hits counted up one every 3 frames, each worth 20,000
// points added to the score at once, then shown for 30 more frames.
#include "game/game_overlay.h"

class ResultsTask : public GameOverlay {
 public:
  static constexpr int kPointsPerHit = 20000;

  ResultsTask();
  bool update() override;
  void draw() override;
  const char* name() const override { return "ResultsTask"; }
  int hits() const { return hits_; }
  int bonus() const { return bonus_; }

 private:
  int frameCount_ = 0, hits_ = 0, hitsCounted_ = 0, bonus_ = 0, closeCount_ = 0;
};
