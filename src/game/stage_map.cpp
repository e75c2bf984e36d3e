#include "game/stage_map.h"

#include "engine/file.h"

bool StageMap::load(const std::string& path) {
  engine::file::Blob blob = engine::file::load(path);
  if (!blob || blob.size() < kBytes) {
    cells_.clear();
    return false;
  }
  cells_.assign(blob.data(), blob.data() + kBytes);
  return true;
}

int StageMap::frameIndex(int row, int cell) const {
  if (cells_.empty() || row < 0 || row >= kRows || cell < 0 || cell >= kCells) return 0;
  return cells_[static_cast<std::size_t>(70 * row + 2 * cell)];
}

int StageMap::height(int row, int cell) const {
  if (cells_.empty() || row < 0 || row >= kRows || cell < 0 || cell >= kCells) return 0;
  return cells_[static_cast<std::size_t>(70 * row + 2 * cell + 1)];
}
