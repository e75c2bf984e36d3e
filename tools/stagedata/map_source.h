#pragma once
// The text source of a stage map (docs/formats/map.md) and its compilation into the
// 8,960-byte map file: 128 rows of 35 cells, each cell an object frame byte and a height byte.
#include <cstdint>
#include <string>
#include <vector>

namespace stagedata {

constexpr int kMapRows = 128;
constexpr int kMapCells = 35;
constexpr std::size_t kMapBytes = kMapRows * kMapCells * 2;
// objectFrames entry 255 is always empty: a cell naming it places nothing.
constexpr std::uint8_t kEmptyFrame = 255;

// Compiles the source text; false with `error` ("line N: ...") on the first bad line.
bool compileMap(const std::string& source, std::vector<std::uint8_t>& map, std::string& error);

}  // namespace stagedata
