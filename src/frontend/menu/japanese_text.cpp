/*
 * Draws a text through the shared Japanese font, which is opened, filled, closed and rendered
 * within each call, so no text waits for a later one.
 */
#include "frontend/menu/japanese_text.h"

#include "app/resource_bank.h"
#include "engine/font.h"
#include "frontend/menu/menu.h"

namespace {

constexpr int kLetterSpacing = -3;

}  // namespace

void drawJapaneseText(std::string_view text, float x, float y, int alpha) {
  const engine::Handle font = resourceBank().japaneseFont;
  engine::font::begin(font);
  engine::font::queue(font, x, y, withAlpha(0xFFFFFFu, alpha), kLetterSpacing, text);
  engine::font::end(font);
  engine::font::render(font);
}
