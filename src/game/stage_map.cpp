#include "game/stage_map.h"

#include "engine/file.h"

bool StageMap::load(const std::string& path) {
  map_.reset();
  engine::file::Blob blob = engine::file::load(path);
  if (!blob) return false;
  formats::map::Map map;
  if (!formats::map::read(blob.data(), blob.size(), map)) return false;
  map_ = map;
  return true;
}

const formats::map::Cell* StageMap::cell(int row, int c) const {
  if (!map_ || row < 0 || row >= kRows || c < 0 || c >= kCells) return nullptr;
  return &map_->at(row, c);
}

int StageMap::frameIndex(int row, int c) const {
  const formats::map::Cell* found = cell(row, c);
  return found ? found->frame : formats::map::kEmptyFrame;
}

int StageMap::height(int row, int c) const {
  const formats::map::Cell* found = cell(row, c);
  return found ? found->height : 0;
}
