#pragma once
// The boot screen's character console: one byte and one colour per cell of the 320x240
// screen in the console font's cells (40 columns by 30 rows). It never scrolls: text that
// runs below the last row overwrites the last row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

struct BitmapFont;

class TextConsole {
 public:
  // The bytes that move the cursor instead of printing.
  static constexpr unsigned char kMarkNextRow = 0x08;  // to the mark's column on the next row
  static constexpr unsigned char kTab = 0x09;          // to the next multiple of 4
  static constexpr unsigned char kReturn = 0x0D;       // to column 0 of the next row
  static constexpr unsigned char kSetMark = 0x11;      // the mark takes the cursor's place

  static constexpr engine::Argb kWhite = 0xFFFFFFFFu;

  // Sized from the font's cells; every cell empty and white, cursor and mark at (0, 0).
  explicit TextConsole(BitmapFont& font);

  void put(unsigned char c);
  void write(std::string_view text);
  // Every cell of the inclusive rectangle; either bound pair may come in either order, and
  // the rectangle is cut to the console.
  void fill(int column0, int column1, int row0, int row1, unsigned char c, engine::Argb colour);
  // A position outside the console is brought to its nearest cell.
  void setCursor(int column, int row);
  void setColour(engine::Argb colour) { currentColour_ = colour; }
  // Moves the cursor to the mark.
  void toMark() { setCursor(markColumn_, markRow_); }
  // Every cell holding a character, as a glyph of its colour, in one batch of the font.
  void draw();

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cursorColumn() const { return cursorColumn_; }
  int cursorRow() const { return cursorRow_; }
  int markColumn() const { return markColumn_; }
  int markRow() const { return markRow_; }
  unsigned char character(int column, int row) const { return characters_[cell(column, row)]; }
  engine::Argb colour(int column, int row) const { return colours_[cell(column, row)]; }
  // The characters of one row, empty cells as spaces (trailing ones dropped).
  std::string rowText(int row) const;

 private:
  std::size_t cell(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  // Wraps past the last column and keeps the cursor on the last row at most.
  void settle();

  BitmapFont& font_;
  int columns_, rows_;
  int markColumn_ = 0, markRow_ = 0;
  int cursorColumn_ = 0, cursorRow_ = 0;
  std::vector<unsigned char> characters_;
  std::vector<engine::Argb> colours_;
  engine::Argb currentColour_ = kWhite;
};
