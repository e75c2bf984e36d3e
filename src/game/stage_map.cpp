#include "game/stage_map.h"

#include "engine/file.h"
#include "engine/log.h"

bool StageMap::load(const std::string& path) {
  map_.reset();
  engine::file::Blob blob = engine::file::load(path);
  if (!blob) {
    // The message box says "NotFound." either way; the log tells a missing map from one the
    // files could not read (they have said why).
    if (engine::file::exists(path)) {
      engine::log("map: %s cannot be read", path.c_str());
    } else {
      engine::log("map: %s is not found", path.c_str());
    }
    return false;
  }
  formats::map::Map map;
  if (!formats::map::read(blob.data(), blob.size(), map)) {
    engine::log("map: %s is damaged: %zu bytes, a map holds %zu", path.c_str(), blob.size(), formats::map::kBytes);
    return false;
  }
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
