#pragma once
// The staff credits: four full-screen pages one after another, each for 901 frames or until
// VULCAN, after a fade in and before a fade out. Shown from the extra menu and after the
// game's ending, where the last page is the special one when stage 17 was cleared; the game
// waits on the TaskList's staffCredits pointer.
#include <array>

#include "app/task.h"
#include "engine/types.h"

class StaffCreditsTask : public Task {
 public:
  enum Phase : int { kFadeIn = 0, kFirstPage = 1, kLastPage = 4, kFadeOut = 5 };
  static constexpr int kPageCount = 4;
  static constexpr int kPageFrames = 900;  // a page changes once its counter is above this
  static constexpr int kSpecialEndingBit = 11;

  StaffCreditsTask();
  ~StaffCreditsTask() override;
  StaffCreditsTask(const StaffCreditsTask&) = delete;
  StaffCreditsTask& operator=(const StaffCreditsTask&) = delete;
  bool update() override;
  void draw() override;
  const char* name() const override { return "StaffCreditsTask"; }

  // The page drawn in this frame (0..3) and its alpha.
  int page() const;
  int alpha() const;

  int phase = kFadeIn;
  int counter = 0;
  // The shipped name of each page, the fourth chosen at construction.
  std::array<const char*, kPageCount> pageFiles{};

 private:
  std::array<engine::Handle, kPageCount> sheets_{engine::kNone, engine::kNone, engine::kNone, engine::kNone};
};
