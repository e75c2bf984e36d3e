#pragma once
// Loads the next stage's mesh and map on the engine's worker thread while the current stage
// runs. The game thread reads the results only after the job has finished.
#include <string>

#include "engine/types.h"
#include "game/stage_map.h"

class StagePreloader {
 public:
  ~StagePreloader();
  // Starts loading the files of the stage after `stage`.
  void start(int stage);
  bool running() const { return started_; }
  // Whether the job has ended (never waits).
  bool finished() const;
  // Waits for the job, sleeping 1 ms between checks.
  void waitUntilFinished();
  // The loaded files, after finished(): the map's name when it could not be loaded.
  bool mapMissing() const { return mapMissing_; }
  const std::string& mapName() const { return mapName_; }
  // Hands the mesh and map over (the preloader keeps none of them).
  engine::Handle takeMesh();
  StageMap takeMap();

 private:
  bool started_ = false;
  engine::Handle mesh_ = engine::kNone;
  StageMap map_;
  std::string meshName_, mapName_;
  bool mapMissing_ = false;
};
