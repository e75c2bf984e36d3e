#pragma once
// The stage's map in play: 128 rows of 35 cells (formats/map.h), rows 7 world units apart,
// cell c standing at x = -136 + 8 c.
#include <optional>
#include <string>

#include "formats/map.h"

class StageMap {
 public:
  static constexpr int kRows = formats::map::kRows;
  static constexpr int kCells = formats::map::kCells;
  static constexpr float kRowSpacing = 7.0f;
  static constexpr float kCellSpacing = 8.0f;
  static constexpr float kFirstCellX = -136.0f;
  static constexpr float kHeightUnit = 1.4f;

  // Reads the file through the file layer; false when it is missing or shorter than a
  // whole map.
  bool load(const std::string& path);
  bool loaded() const { return map_.has_value(); }
  void clear() { map_.reset(); }
  // The cell's frame index (0..255) and height byte; an empty cell when nothing is loaded.
  int frameIndex(int row, int cell) const;
  int height(int row, int cell) const;

 private:
  const formats::map::Cell* cell(int row, int cell) const;
  std::optional<formats::map::Map> map_;
};
