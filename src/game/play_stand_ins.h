#pragma once
// Tasks that the game appends whose screens belong to the front end: each ends on its
// first update, keeping only what the play relies on.
#include "app/task.h"

// The notices of what a game unlocked.
class UnlockNoticeTask : public Task {
 public:
  bool update() override { return true; }
  void draw() override {}
  const char* name() const override { return "UnlockNoticeTask"; }
};

// The staff credits after the ending: the script waits while the staffCredits pointer is set.
class StaffCreditsTask : public Task {
 public:
  StaffCreditsTask();
  ~StaffCreditsTask() override;
  bool update() override { return true; }
  void draw() override {}
  const char* name() const override { return "StaffCreditsTask"; }
};
