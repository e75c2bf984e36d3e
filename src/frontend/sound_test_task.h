#pragma once
// The sound test: the seven music tracks on demand, each with a two-line help naming its
// title and composer, a way to stop the music and one back to the extra menu. Entering it
// fades out whatever plays, so any track chosen starts from its intro.
#include "app/task.h"
#include "frontend/menu/menu.h"

class SoundTestTask : public Task {
 public:
  enum Phase : int { kFadeIn = 0, kActive = 1, kFadeOut = 2 };
  static constexpr int kTrackItems = 7;
  enum Item : int { kStopMusic = kTrackItems, kBack = kTrackItems + 1 };

  SoundTestTask();
  bool update() override;
  void draw() override;
  const char* name() const override { return "SoundTestTask"; }

  int alpha() const;

  int phase = kFadeIn;
  int counter = 0;
  Menu menu;

 private:
  void act(int item);
};
