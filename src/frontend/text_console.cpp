/*
 * Stores text in a grid of cells, row by row, in two parallel vectors for characters and colours.
 * Each byte written either prints at the cursor or moves it, and settle then brings the cursor
 * back inside the grid, so the next byte can be stored without a bounds check. Filling leaves the
 * cursor alone, and drawing only reads the cells.
 */
#include "frontend/text_console.h"

#include <algorithm>
#include <string>

#include "app/bitmap_font.h"

namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 240;

}  // namespace

// The inner max avoids a division by zero and the outer one guarantees at least one cell. The
// vectors depend on columns_ and rows_, which must stay declared before them.
TextConsole::TextConsole(BitmapFont& font)
    : font_(font),
      columns_(std::max(kScreenWidth / std::max(font.cellWidth, 1), 1)),
      rows_(std::max(kScreenHeight / std::max(font.cellHeight, 1), 1)),
      characters_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0),
      colours_(characters_.size(), kWhite) {}

// The column goes first because wrapping can push the row too far: after printing at (39, 29) of a
// 40 by 30 grid, (40, 29) becomes (0, 30), then (0, 29).
void TextConsole::settle() {
  // A tab can carry the cursor past the last column as well as a character can: both wrap.
  if (cursorColumn_ >= columns_) {
    cursorColumn_ = 0;
    ++cursorRow_;
  }
  if (cursorRow_ >= rows_) cursorRow_ = rows_ - 1;
}

void TextConsole::put(unsigned char c) {
  switch (c) {
    case kMarkNextRow:
      cursorColumn_ = markColumn_;
      ++cursorRow_;
      break;
    case kTab:
      // Always moves on: column 5 goes to 8, and 8 to 12. The cells passed over keep their
      // contents.
      cursorColumn_ = cursorColumn_ / 4 * 4 + 4;
      break;
    case kReturn:
      cursorColumn_ = 0;
      ++cursorRow_;
      break;
    case kSetMark:
      markColumn_ = cursorColumn_;
      markRow_ = cursorRow_;
      break;
    default:
      // Any other byte is stored, even a line feed; a zero byte empties the cell and still
      // advances.
      characters_[cell(cursorColumn_, cursorRow_)] = c;
      colours_[cell(cursorColumn_, cursorRow_)] = currentColour_;
      ++cursorColumn_;
      break;
  }
  settle();
}

void TextConsole::write(std::string_view text) {
  for (char c : text) put(static_cast<unsigned char>(c));
}

void TextConsole::fill(int column0, int column1, int row0, int row1, unsigned char c, engine::Argb colour) {
  // A rectangle wholly outside ends up with its bounds crossed, such as 50 to 39, and the loops do
  // nothing.
  const int left = std::max(std::min(column0, column1), 0);
  const int right = std::min(std::max(column0, column1), columns_ - 1);
  const int top = std::max(std::min(row0, row1), 0);
  const int bottom = std::min(std::max(row0, row1), rows_ - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      characters_[cell(column, row)] = c;
      colours_[cell(column, row)] = colour;
    }
  }
}

void TextConsole::setCursor(int column, int row) {
  cursorColumn_ = std::clamp(column, 0, columns_ - 1);
  cursorRow_ = std::clamp(row, 0, rows_ - 1);
}

void TextConsole::draw() {
  font_.openBatch();
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const unsigned char c = characters_[cell(column, row)];
      if (c == 0) continue;
      drawGlyph(font_, c, static_cast<float>(column * font_.cellWidth), static_cast<float>(row * font_.cellHeight),
                colours_[cell(column, row)]);
    }
  }
  font_.closeBatch();
}

std::string TextConsole::rowText(int row) const {
  std::string text;
  if (row < 0 || row >= rows_) return text;
  for (int column = 0; column < columns_; ++column) {
    const unsigned char c = characters_[cell(column, row)];
    text.push_back(c == 0 ? ' ' : static_cast<char>(c));
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
