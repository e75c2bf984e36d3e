#pragma once
// The extra menu over the title: the staff credits, the gallery and the sound test, and the
// choice of craft and game mode. Items beyond the credits open as the game's unlock bits are
// earned. The screens it opens hand back through the TaskList's extraMenu pointer
// (returnToExtraMenu), which fades the menu in again.
#include "app/task.h"
#include "frontend/menu/menu.h"

class ExtraMenuTask : public Task {
 public:
  enum Phase : int { kFadeIn = 0, kActive = 1, kFadeOut = 2, kToSubScreen = 3, kCovered = 4, kFadeBackIn = 5 };
  enum Item : int { kStaffCredits = 0, kGallery, kSoundTest, kPlayerSelect, kGameMode, kExitToMenu };

  ExtraMenuTask();
  ~ExtraMenuTask() override;
  ExtraMenuTask(const ExtraMenuTask&) = delete;
  ExtraMenuTask& operator=(const ExtraMenuTask&) = delete;
  bool update() override;
  void draw() override;
  const char* name() const override { return "ExtraMenuTask"; }

  // A sub-screen leaves: the menu fades in again from counter 0.
  void returnFromSubScreen();
  // The alphas of the background and of the menu with its help line in this frame.
  int backgroundAlpha() const;
  int menuAlpha() const;

  int phase = kFadeIn;
  int counter = 0;
  Menu menu;

 private:
  void act(int item);
  // Appends a sub-screen's Task and covers the menu; a screen the program lacks opens
  // nothing and leaves the menu active.
  void openSubScreen(bool opened);

  int background_ = -1;  // the ImageTable region of the extra-menu half of img/conf_bg.png
};

// What the gallery, the sound test and the staff credits call when they leave: the extra
// menu under them (if any) fades back in.
void returnToExtraMenu();
