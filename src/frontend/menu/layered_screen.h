#pragma once
// The phases of a menu screen laid over another (the options over the title, the extra
// menu): it fades in over 32 updates, takes input while active, fades out to leave, or fades
// its menu out to a sub-screen that covers it and later fades the menu back in. The
// background and the menu with its help line each have their alpha per phase.
#include "app/task.h"

class Menu;

class LayeredScreen : public Task {
 public:
  enum Phase : int { kFadeIn = 0, kActive = 1, kFadeOut = 2, kToSubScreen = 3, kCovered = 4, kFadeBackIn = 5 };

  // Enters a phase from counter 0.
  void enter(int next) {
    phase = next;
    counter = 0;
  }
  // Advances every phase but the active one; true once the fade out has ended.
  bool stepPhase();
  int backgroundAlpha() const;
  int menuAlpha() const;

  int phase = kFadeIn;
  int counter = 0;

 protected:
  // The background region at the centre of the screen, then the menu and its help line.
  void drawScreen(int background, Menu& menu, float helpX, float helpY);
};
