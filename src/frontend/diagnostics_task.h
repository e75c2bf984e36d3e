#pragma once
// The operator's diagnostics menu, opened with the I/O board's service button from the title
// or from play: the raw inputs, the lamps one command at a time, the game rules and the
// joystick buttons, on a grey screen in the console font. Leaving it brings the title back.
#include "app/task.h"

class DiagnosticsTask : public Task {
 public:
  enum Page : int {
    kMain = 0,
    kInputTest = 1,
    kOutputTest = 2,
    kGameSettings = 3,
    kJoystickSetup = 4,
    kExit = 5,
  };
  // The exit page counts to this and ends on the frame after: 121 frames in all.
  static constexpr int kExitFrames = 120;

  // Stops the music, switches every lamp off and takes working copies of the settings.
  DiagnosticsTask();
  bool update() override;
  void draw() override;
  const char* name() const override { return "DiagnosticsTask"; }

  int page = kMain;
  int cursor = 0;
  int counter = 0;
  // Working copies, taken at construction; they reach the Settings (in memory only) when
  // the page that edits them is left.
  int difficulty = 0, missileReload = 0, numberOfLives = 0, extendSetting = 0;
  int analogMove = 0, upDownReverse = 0;
  // The frame in which the screen was opened is ignored: its press opened it.
  bool skipFirstFrame = true;

 private:
  void updateMain();
  void updateInputTest(bool service);
  void updateOutputTest(bool service);
  void updateGameSettings(bool service);
  void updateJoystickSetup();
  bool updateExit();

  void drawMain();
  void drawInputTest();
  void drawOutputTest();
  void drawGameSettings();
  void drawJoystickSetup();
  void drawExit();
};
