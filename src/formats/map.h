#pragma once
// The stage map file (docs/formats/map.md): 128 rows of 35 cells, each cell an object frame
// byte and a height byte, row after row, no header. Its one reader and one writer; the text
// source that the build compiles into it is read by tools/stagedata.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats::map {

inline constexpr int kRows = 128;
inline constexpr int kCells = 35;
inline constexpr std::size_t kBytes = std::size_t{kRows} * kCells * 2;  // 8,960
// Frame 255 is always an empty entry of the frame table: a cell naming it places nothing.
inline constexpr std::uint8_t kEmptyFrame = 255;

struct Cell {
  std::uint8_t frame = kEmptyFrame;  // entry of the ground-object frame table
  std::uint8_t height = 0;           // the object stands at y = height x 1.4
};

struct Map {
  std::array<Cell, std::size_t{kRows} * kCells> cells{};  // every cell empty
  // Row 0..127, cell 0..34 (left to right).
  Cell& at(int row, int cell) { return cells[static_cast<std::size_t>(row * kCells + cell)]; }
  const Cell& at(int row, int cell) const { return cells[static_cast<std::size_t>(row * kCells + cell)]; }
};

// False (and `out` untouched) for fewer than 8,960 bytes; bytes past them are ignored.
bool read(const std::uint8_t* data, std::size_t size, Map& out);

// The 8,960 bytes of the map.
std::vector<std::uint8_t> write(const Map& map);

}  // namespace formats::map
