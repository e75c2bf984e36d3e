#include "stagedata/map_source.h"

#include <cctype>
#include <sstream>

#include "formats/map.h"

namespace stagedata {
namespace {

constexpr int kMapRows = formats::map::kRows;
constexpr int kMapCells = formats::map::kCells;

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
  if (!parseNumber(text.substr(0, at), 255, f)) return false;
  if (at != std::string::npos && !parseNumber(text.substr(at + 1), 255, h)) return false;
  frame = static_cast<std::uint8_t>(f);
  height = static_cast<std::uint8_t>(h);
  return true;
}

}  // namespace

bool compileMap(const std::string& source, std::vector<std::uint8_t>& map, std::string& error) {
  formats::map::Map out;  // every cell empty
  std::vector<bool> given(kMapRows, false);

  std::istringstream lines(source);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string head;
    if (!(words >> head)) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (head != "row") {
      error = where + "expected 'row', found '" + head + "'";
      return false;
    }
    std::string rows;
    int first = 0, last = 0;
    if (!(words >> rows) || rows.empty() || rows.back() != ':' ||
        !parseRows(rows.substr(0, rows.size() - 1), first, last)) {
      error = where + "expected a row number or range 0..127 followed by ':'";
      return false;
    }
    std::vector<std::string> cells;
    for (std::string cell; words >> cell;) cells.push_back(cell);
    if (cells.size() != kMapCells) {
      error = where + "a row holds 35 cells, this one " + std::to_string(cells.size());
      return false;
    }
    for (int row = first; row <= last; ++row) {
      if (given[row]) {
        error = where + "row " + std::to_string(row) + " is given twice";
        return false;
      }
      given[row] = true;
      for (int c = 0; c < kMapCells; ++c) {
        std::uint8_t frame = 0, height = 0;
        if (!parseCell(cells[c], frame, height)) {
          error = where + "cell " + std::to_string(c) + " '" + cells[c] +
                  "' is not '.', a frame 0..255 or frame@height";
          return false;
        }
        out.at(row, c) = {frame, height};
      }
    }
  }
  map = formats::map::write(out);
  return true;
}

}  // namespace stagedata
