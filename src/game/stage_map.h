#pragma once
// A stage map: 128 rows of 35 cells, two bytes each (the object frame index, then the
// height in units of 1.4), rows 7 world units apart, cell c at x = -136 + 8 c.
#include <cstdint>
#include <string>
#include <vector>

class StageMap {
 public:
  static constexpr int kRows = 128;
  static constexpr int kCells = 35;
  static constexpr std::size_t kBytes = kRows * kCells * 2;  // 8,960
  static constexpr float kRowSpacing = 7.0f;
  static constexpr float kCellSpacing = 8.0f;
  static constexpr float kFirstCellX = -136.0f;
  static constexpr float kHeightUnit = 1.4f;

  // Reads the file through the file layer; false when it is missing or shorter than a
  // whole map (bytes past 8,960 are ignored).
  bool load(const std::string& path);
  bool loaded() const { return !cells_.empty(); }
  void clear() { cells_.clear(); }
  int frameIndex(int row, int cell) const;
  int height(int row, int cell) const;

 private:
  std::vector<std::uint8_t> cells_;
};
