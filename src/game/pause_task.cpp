/*
 * Draws the word over the game and ends when the hold count of START is exactly 1, so a button
 * held on past that does not close it.
 */
#include "game/pause_task.h"

#include "app/bitmap_font.h"
#include "app/resource_bank.h"
#include "input/input_manager.h"

bool PauseTask::update() {
  if (frameCount_ > 2 && inputManager().state().holdCount[kButtonStart] == 1) return true;
  ++frameCount_;
  return false;
}

void PauseTask::draw() {
  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  drawTextCentred(font, "PAUSE", 160, 112, 0xFFFFFFFFu);
  font.closeBatch();
}
