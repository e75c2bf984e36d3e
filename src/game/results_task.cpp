/*
 * Takes the stage's hits on construction, then update pays them one at a time into the score and
 * the shown bonus until all are counted, and lets a closing counter run before it ends. Two hits
 * are paid on updates 1 and 4, the close begins on update 7, and the task ends on update 36.
 */
#include "game/results_task.h"

#include <cstdio>

#include "app/bitmap_font.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"

namespace {
constexpr int kBonusSound = 6;
constexpr int kCloseFrames = 29;
constexpr engine::Argb kLabelColour = 0xFF00FFC0u;
constexpr engine::Argb kValueColour = 0xFFFFFFE0u;

// Score arithmetic wraps as signed 32-bit words do.
int addWrapping(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
}  // namespace

ResultsTask::ResultsTask() {
  PlayState& play = resourceBank().play;
  hits_ = play.hitCount;
  // Zeroed at once, so later hits count from nothing and these are not paid twice.
  play.hitCount = 0;
  soundBank().playSound(kBonusSound);
}

bool ResultsTask::update() {
  if (closeCount_ != 0) {
    if (closeCount_++ == kCloseFrames) return true;
  } else if (frameCount_ % 3 == 0) {
    if (hitsCounted_ >= hits_) {
      closeCount_ = 1;
    } else {
      PlayState& play = resourceBank().play;
      ++hitsCounted_;
      play.score = addWrapping(play.score, kPointsPerHit);
      bonus_ = addWrapping(bonus_, kPointsPerHit);
    }
  }
  ++frameCount_;
  return false;
}

void ResultsTask::draw() {
  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  drawText(font, "HIT COUNTS", 32, 32, kLabelColour);
  drawText(font, "BONUS", 32, 40, kLabelColour);
  char text[16];
  std::snprintf(text, sizeof text, "%3d", hitsCounted_);
  drawText(font, text, 112, 32, kValueColour);
  std::snprintf(text, sizeof text, "%8d", bonus_);
  drawText(font, text, 80, 40, kValueColour);
  font.closeBatch();
}
