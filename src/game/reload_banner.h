#pragma once
// "RELOAD WEAPONS": refills the missile stock one unit every 5 frames, turning units past
// 98 missiles into 100,000 points; it stands still while the game is paused.
#include "game/game_overlay.h"

class ReloadBanner : public GameOverlay {
 public:
  static constexpr int kFramesPerUnit = 5;

  explicit ReloadBanner(int count);
  ~ReloadBanner() override;
  bool update() override;
  void draw() override;
  const char* name() const override { return "ReloadBanner"; }

  // The count after the MISSILE RELOAD setting (EASY +10, NORMAL +0, HARD -10, VERY HARD -15);
  // never below 0, so a small count on a hard setting reloads nothing.
  static int adjustedCount(int count, int missileReloadSetting);
  int unitsLeft() const { return unitsLeft_; }

 private:
  int frameCount_ = 0;
  int unitsLeft_ = 0;
};
