#pragma once
// The modal message window: a Japanese text on one of the ResourceBank's window images,
// either asking YES or NO or waiting for VULCAN. It opens over 16 frames, answers through
// the program-wide dialog result and fades out over 33 updates.
#include <string>

#include "app/task.h"

class MessageDialog : public Task {
 public:
  static constexpr int kModeYesNo = 1;  // any other mode: a message closed with VULCAN
  enum Window : int { kWholeWindow = 0, kUpperPanel = 1, kLowerPanel = 2 };
  enum Phase : int { kOpening = 0, kOpen = 1, kClosing = 2 };

  // Sets the dialog result to pending.
  MessageDialog(int window, std::string text, int mode);
  bool update() override;
  void draw() override;
  const char* name() const override { return "MessageDialog"; }

  // The window's alpha in this frame, clamped to 0..255.
  int alpha() const;

  std::string text;
  int mode;
  int window;
  int selection = 0;  // 0 YES, 1 NO
  int phase = kOpening;
  int counter = 0;

 private:
  int image_;  // the ImageTable region of the chosen window
};
