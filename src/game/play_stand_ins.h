#pragma once
// Tasks that the game appends whose screens are built on top of the play core: each ends on
// its first update, doing only what the play relies on.
#include "app/task.h"

// The stage results: takes the stage's hit count over.
class ResultsTask : public Task {
 public:
  ResultsTask();
  bool update() override { return true; }
  void draw() override {}
  const char* name() const override { return "ResultsTask"; }
  int hits = 0;
};

// The notices of what a game unlocked.
class UnlockNoticeTask : public Task {
 public:
  bool update() override { return true; }
  void draw() override {}
  const char* name() const override { return "UnlockNoticeTask"; }
};
