/*
 * Converts between the map's cells and their bytes, two per cell in array order: cell i lies at
 * bytes 2i (frame) and 2i + 1 (height).
 */
#include "formats/map.h"

namespace formats::map {

bool read(const std::uint8_t* data, std::size_t size, Map& out) {
  if (data == nullptr || size < kBytes) return false;
  for (std::size_t i = 0; i < out.cells.size(); ++i) {
    out.cells[i].frame = data[2 * i];
    out.cells[i].height = data[2 * i + 1];
  }
  return true;
}

std::vector<std::uint8_t> write(const Map& map) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kBytes);
  for (const Cell& c : map.cells) {
    bytes.push_back(c.frame);
    bytes.push_back(c.height);
  }
  return bytes;
}

}  // namespace formats::map
