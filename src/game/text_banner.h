#pragma once
// One centred line of text laid over the play for a number of frames ("READY.",
// "STAGE  1"); it keeps counting while the game is paused.
#include <string>

#include "game/game_overlay.h"
#include "engine/types.h"

class TextBanner : public GameOverlay {
 public:
  static constexpr engine::Argb kColour = 0xFFFFFFE0u;

  TextBanner(int framesLeft, int centreX, int centreY, std::string text, engine::Argb colour);
  // Finished on the update that takes framesLeft below 0.
  bool update() override;
  void draw() override;
  const char* name() const override { return "TextBanner"; }
  const std::string& text() const { return text_; }

 private:
  int framesLeft_;
  std::string text_;
  int centreX_, centreY_;
  engine::Argb colour_;
};
