#pragma once
// The options screen over the title: difficulty, missile reload, lives, extends and the two
// volumes, the way to the control settings, a reset and SAVE AND EXIT. Values reach the
// Settings only when saved; the volume sliders are heard at once. MISSILE leaves unsaved.
#include "frontend/menu/layered_screen.h"
#include "frontend/menu/menu.h"

class OptionsTask : public LayeredScreen {
 public:
  // The phase that fades the menu out to the controls screen.
  static constexpr int kToControls = kToSubScreen;
  enum Item : int {
    kDifficulty = 0,
    kMissileReload,
    kLives,
    kExtend,
    kMusicVolume,
    kSoundVolume,
    kControls,
    kReset,
    kSaveAndExit,
  };

  OptionsTask();
  ~OptionsTask() override;
  OptionsTask(const OptionsTask&) = delete;
  OptionsTask& operator=(const OptionsTask&) = delete;
  bool update() override;
  void draw() override;
  const char* name() const override { return "OptionsTask"; }

  // The controls screen hands back: the menu fades in again while the controls fade out.
  void returnFromControls();
  Menu menu;

 private:
  void act(int item);

  int background_ = -1;  // the ImageTable region of the options half of img/conf_bg.png
};
