/*
 * Counts down once per update and draws the text in the main font within its own batch.
 */
#include "game/text_banner.h"

#include <utility>

#include "app/bitmap_font.h"
#include "app/resource_bank.h"

TextBanner::TextBanner(int framesLeft, int centreX, int centreY, std::string text, engine::Argb colour)
    : framesLeft_(framesLeft), text_(std::move(text)), centreX_(centreX), centreY_(centreY), colour_(colour) {}

// Lowered before the test: a count of 2 finishes on the third update.
bool TextBanner::update() { return --framesLeft_ < 0; }

void TextBanner::draw() {
  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  drawTextCentred(font, text_, static_cast<float>(centreX_), static_cast<float>(centreY_), colour_);
  font.closeBatch();
}
