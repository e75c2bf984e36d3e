#pragma once
// The 8x8 bitmap fonts: a 16x16 grid of glyphs cut from one image (character code =
// row * 16 + column), all glyphs of a frame batched into one draw. Every byte of a text is
// a glyph: there is no line break, tab or escape handling.
#include <array>
#include <string>
#include <string_view>

#include "engine/types.h"

struct BitmapFont {
  static constexpr int kBatchCapacity = 32768;

  std::array<int, 256> glyph;  // ImageTable index of each character code; -1 none
  int cellWidth = 8;
  int cellHeight = 8;
  engine::Handle batch = engine::kNone;
  bool batchOpen = false;

  BitmapFont() { glyph.fill(-1); }

  // Cuts the 256 glyphs from the image at `path`; loading stops at the first region that
  // cannot be made (a missing file leaves every glyph at -1 and no batch).
  void loadFont(const std::string& path, int cellWidthPixels, int cellHeightPixels);
  // The same from an ImageTable region of a whole texture, which becomes glyph 0.
  void loadFontFromImage(int image, int cellWidthPixels, int cellHeightPixels);
  // Starts a frame's text: resets the batch and selects point filtering (once until closed).
  void openBatch();
  // Draws every queued glyph in one call.
  void closeBatch();
};

// The text helpers queue into the font's open batch, depth 32,767, tinted with `colour`.
void drawText(BitmapFont& font, std::string_view text, float x, float y, engine::Argb colour);
// Centred on (x, y): starts at x - length * cellWidth / 2, y - cellHeight / 2 (whole pixels).
void drawTextCentred(BitmapFont& font, std::string_view text, float x, float y, engine::Argb colour);
// Each glyph `scale` times its size; the pen advances by trunc(scale * cellWidth).
void drawTextScaled(BitmapFont& font, std::string_view text, float x, float y, float scale, engine::Argb colour);
void drawTextScaledCentred(BitmapFont& font, std::string_view text, float x, float y, float scale,
                           engine::Argb colour);
void drawGlyph(BitmapFont& font, unsigned char code, float x, float y, engine::Argb colour);
