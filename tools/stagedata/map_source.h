#pragma once
// The text source of a stage map (docs/formats/map.md) and its compilation into the map
// file, which formats/map.h writes: 128 rows of 35 cells, each a frame byte and a height byte.
#include <cstdint>
#include <string>
#include <vector>

namespace stagedata {

// Compiles the source text into the map file's bytes; false with `error` ("line N: ...")
// on the first bad line.
bool compileMap(const std::string& source, std::vector<std::uint8_t>& map, std::string& error);

}  // namespace stagedata
