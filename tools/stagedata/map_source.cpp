/*
 * Compiles a line-based text into the bytes of a map, stopping at the first bad line with a
 * message that begins with its number. Symbols and blocks are stored as they are met and serve
 * only later lines; a block's picture becomes cells while it is read, so a symbol must be defined
 * before the block that uses it. Cells reach the map from 'row' lines directly and from 'place'
 * lines through a stored block, both by way of one closure that refuses to fill a row twice. Rows
 * never given stay empty.
 */
#include "stagedata/map_source.h"

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>

#include "formats/map.h"

namespace stagedata {
namespace {

constexpr int kMapRows = formats::map::kRows;
constexpr int kMapCells = formats::map::kCells;

// Accepts plain digits only, so signs and spaces fail. The limit of four characters keeps the
// value at 9999 or less, far from overflow, and still allows leading zeros such as "0007". `out`
// changes only on success.
bool parseNumber(const std::string& text, int max, int& out) {
  if (text.empty() || text.size() > 4) return false;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  if (value > max) return false;
  out = value;
  return true;
}

// "R" or "R1-R2", inclusive.
bool parseRows(const std::string& text, int& first, int& last) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) {
    if (!parseNumber(text, kMapRows - 1, first)) return false;
    last = first;
    return true;
  }
  // An open end such as "5-" fails as an empty number, "1-2-3" fails on the second dash, and "7-4"
  // fails the order test.
  return parseNumber(text.substr(0, dash), kMapRows - 1, first) &&
         parseNumber(text.substr(dash + 1), kMapRows - 1, last) && first <= last;
}

// "." (empty), "F" (frame F on the ground) or "F@H" (frame F at height H).
bool parseCell(const std::string& text, std::uint8_t& frame, std::uint8_t& height) {
  if (text == ".") {
    frame = formats::map::kEmptyFrame;
    height = 0;
    return true;
  }
  const auto at = text.find('@');
  int f = 0, h = 0;
  // Without an '@' the substr takes the whole text and the height stays 0. "12@" and "@3" both
  // fail, since neither side may be empty.
  if (!parseNumber(text.substr(0, at), 255, f)) return false;
  if (at != std::string::npos && !parseNumber(text.substr(at + 1), 255, h)) return false;
  frame = static_cast<std::uint8_t>(f);
  height = static_cast<std::uint8_t>(h);
  return true;
}

// A picture row: exactly 35 characters between two bars, each '.' (empty) or a symbol.
bool parsePicture(const std::string& text, const std::array<std::optional<formats::map::Cell>, 128>& symbols,
                  std::vector<formats::map::Cell>& cells, std::string& what) {
  const auto open = text.find('|');
  const auto close = text.rfind('|');
  // A single bar is found by both searches, so equal positions mean the closing one is absent.
  if (open == std::string::npos || close == open) {
    what = "a picture row is written between two '|'";
    return false;
  }
  for (std::size_t i = 0; i < open; ++i)
    if (!std::isspace(static_cast<unsigned char>(text[i]))) {
      what = "text before the picture's '|'";
      return false;
    }
  for (std::size_t i = close + 1; i < text.size(); ++i)
    if (!std::isspace(static_cast<unsigned char>(text[i]))) {
      what = "text after the picture's '|'";
      return false;
    }
  // The outermost bars delimit the picture, so a bar between them counts as a cell and is then
  // refused, as it can't be a symbol.
  const std::string picture = text.substr(open + 1, close - open - 1);
  if (picture.size() != static_cast<std::size_t>(kMapCells)) {
    what = "a row holds 35 cells, this picture " + std::to_string(picture.size());
    return false;
  }
  cells.clear();
  for (std::size_t c = 0; c < picture.size(); ++c) {
    const unsigned char ch = static_cast<unsigned char>(picture[c]);
    if (ch == '.') {
      cells.push_back({});
      continue;
    }
    // The range test must come first: a byte of 128 or more, as in UTF-8 text, would index past
    // the table.
    if (ch >= symbols.size() || !symbols[ch]) {
      what = "cell " + std::to_string(c) + " '" + std::string(1, static_cast<char>(ch)) +
             "' is not a symbol of the legend";
      return false;
    }
    cells.push_back(*symbols[ch]);
  }
  return true;
}

}  // namespace

bool compileMap(const std::string& source, std::vector<std::uint8_t>& map, std::string& error) {
  formats::map::Map out;  // every cell empty
  // Marks rows already written, because an empty row in `out` looks the same whether it was given
  // or not.
  std::vector<bool> given(kMapRows, false);
  std::array<std::optional<formats::map::Cell>, 128> symbols{};
  struct Block {
    std::vector<std::vector<formats::map::Cell>> rows;
  };
  std::map<std::string, Block> blocks;
  // Points into `blocks`; a std::map never moves its elements, so the pointer survives later
  // insertions.
  Block* open = nullptr;  // the block being written, between "block NAME" and "end"
  std::string openName;

  // Writes `cells` into rows first..last, refusing rows already given.
  auto put = [&](int first, int last, const std::vector<formats::map::Cell>& cells, const std::string& where) {
    for (int row = first; row <= last; ++row) {
      // Rows before the clash are already written to `out`, but that is a local, and the caller's
      // map is assigned only at the very end.
      if (given[static_cast<std::size_t>(row)]) {
        error = where + "row " + std::to_string(row) + " is given twice";
        return false;
      }
      given[static_cast<std::size_t>(row)] = true;
      for (int c = 0; c < kMapCells; ++c) out.at(row, c) = cells[static_cast<std::size_t>(c)];
    }
    return true;
  };

  std::istringstream lines(source);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    // Inside a block every line is a picture row, up to its "end".
    if (open != nullptr) {
      std::string trimmed = line;
      const auto hash = trimmed.find('#');
      if (hash != std::string::npos) trimmed.erase(hash);
      std::istringstream words(trimmed);
      std::string head;
      if (!(words >> head)) continue;
      // A picture row begins with a bar, so the bare word "end" can't be mistaken for one.
      if (head == "end") {
        std::string extra;
        if (words >> extra) {
          error = where + "unexpected '" + extra + "' after 'end'";
          return false;
        }
        if (open->rows.empty()) {
          error = where + "block '" + openName + "' has no rows";
          return false;
        }
        open = nullptr;
        continue;
      }
      std::vector<formats::map::Cell> cells;
      std::string what;
      // Symbols are looked up now and the block keeps plain cells, so placing it later needs no
      // legend.
      if (!parsePicture(trimmed, symbols, cells, what)) {
        error = where + what;
        return false;
      }
      open->rows.push_back(cells);
      continue;
    }

    // '#' starts a comment ('#' is never a symbol).
    std::string text = line;
    const auto hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string head;
    if (!(words >> head)) continue;

    if (head == "symbol") {
      // symbol X F or symbol X F@H: the one character X stands for that cell.
      std::string name, cell, extra;
      if (!(words >> name >> cell) || (words >> extra)) {
        error = where + "expected 'symbol X F' or 'symbol X F@H'";
        return false;
      }
      const unsigned char ch = static_cast<unsigned char>(name[0]);
      // The test against 128 protects the table index, and isgraph rules out spaces and control
      // characters. The three excluded marks already mean an empty cell, the picture's edge and a
      // comment.
      if (name.size() != 1 || ch >= 128 || !std::isgraph(ch) || ch == '.' || ch == '|' || ch == '#') {
        error = where + "a symbol is one printable character other than '.', '|' and '#'";
        return false;
      }
      if (symbols[ch]) {
        error = where + "symbol '" + name + "' is defined twice";
        return false;
      }
      formats::map::Cell c;
      // parseCell also accepts ".", which is refused here because pictures already have that mark
      // for an empty cell.
      if (!parseCell(cell, c.frame, c.height) || cell == ".") {
        error = where + "symbol '" + name + "' needs a frame 0..255 or frame@height, not '" + cell + "'";
        return false;
      }
      symbols[ch] = c;
      continue;
    }
    if (head == "block") {
      std::string name, extra;
      if (!(words >> name) || (words >> extra)) {
        error = where + "expected 'block NAME'";
        return false;
      }
      if (blocks.count(name) != 0) {
        error = where + "block '" + name + "' is defined twice";
        return false;
      }
      // Creates the entry at once, so the name is taken from here on; the lines that follow fill
      // it until "end".
      open = &blocks[name];
      openName = name;
      continue;
    }
    if (head == "place") {
      // place NAME at R[, R2, ...]: the block's rows from row R on.
      std::string name, at;
      if (!(words >> name >> at) || at != "at") {
        error = where + "expected 'place NAME at ROW'";
        return false;
      }
      const auto b = blocks.find(name);
      if (b == blocks.end()) {
        error = where + "no block '" + name + "' is defined above";
        return false;
      }
      std::string rest, item;
      std::getline(words, rest);
      // Commas become spaces, so "0, 10,20" and "0 10 20" both yield three starting rows.
      for (char& ch : rest)
        if (ch == ',') ch = ' ';
      std::istringstream starts(rest);
      bool any = false;
      while (starts >> item) {
        any = true;
        int first = 0;
        const int size = static_cast<int>(b->second.rows.size());
        // `first` is the block's top row, so a block of 8 rows fits from row 120 (120 + 8 = 128)
        // but not from 121.
        if (!parseNumber(item, kMapRows - 1, first) || first + size > kMapRows) {
          error = where + "block '" + name + "' (" + std::to_string(size) + " rows) does not fit from row '" +
                  item + "' in rows 0..127";
          return false;
        }
        // Each block row goes in as a range of one. Placements that overlap each other or a 'row'
        // line therefore fail in `put`.
        for (int i = 0; i < size; ++i)
          if (!put(first + i, first + i, b->second.rows[static_cast<std::size_t>(i)], where)) return false;
      }
      if (!any) {
        error = where + "expected 'place NAME at ROW'";
        return false;
      }
      continue;
    }
    if (head != "row") {
      error = where + "expected 'row', 'symbol', 'block' or 'place', found '" + head + "'";
      return false;
    }
    std::string rows;
    int first = 0, last = 0;
    // The colon must touch the number and be followed by a space: "row 4-7: ..." passes, while
    // "row 4 :" leaves "4" without its colon and fails.
    if (!(words >> rows) || rows.empty() || rows.back() != ':' ||
        !parseRows(rows.substr(0, rows.size() - 1), first, last)) {
      error = where + "expected a row number or range 0..127 followed by ':'";
      return false;
    }
    std::vector<formats::map::Cell> cells;
    std::string rest;
    std::getline(words, rest);
    // A bar anywhere after the colon selects the picture form; otherwise the cells are words
    // separated by spaces, which need no symbols.
    if (rest.find('|') != std::string::npos) {
      std::string what;
      if (!parsePicture(rest, symbols, cells, what)) {
        error = where + what;
        return false;
      }
    } else {
      std::istringstream items(rest);
      std::vector<std::string> texts;
      for (std::string cell; items >> cell;) texts.push_back(cell);
      if (texts.size() != kMapCells) {
        error = where + "a row holds 35 cells, this one " + std::to_string(texts.size());
        return false;
      }
      for (int c = 0; c < kMapCells; ++c) {
        formats::map::Cell cell;
        if (!parseCell(texts[static_cast<std::size_t>(c)], cell.frame, cell.height)) {
          error = where + "cell " + std::to_string(c) + " '" + texts[static_cast<std::size_t>(c)] +
                  "' is not '.', a frame 0..255 or frame@height";
          return false;
        }
        cells.push_back(cell);
      }
    }
    // A range repeats the same cells in each of its rows, so "4-7:" fills four identical rows.
    if (!put(first, last, cells, where)) return false;
  }
  // The text ended inside a block, so the message carries the number of the last line read.
  if (open != nullptr) {
    error = "line " + std::to_string(number) + ": block '" + openName + "' has no 'end'";
    return false;
  }
  map = formats::map::write(out);
  return true;
}

}  // namespace stagedata
