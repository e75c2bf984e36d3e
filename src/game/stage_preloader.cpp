/*
 * Runs one load at a time on the shared worker. The job writes the members without a lock, so
 * start and the destructor wait before touching them, and the take methods need finished() to be
 * true first.
 */
#include "game/stage_preloader.h"

#include <utility>

#include "engine/model.h"
#include "engine/thread.h"
#include "game/stage_files.h"

StagePreloader::~StagePreloader() {
  waitUntilFinished();
  engine::model::release(mesh_);
}

void StagePreloader::start(int stage) {
  waitUntilFinished();
  // The stage after `stage`: its files are numbered (stage mod 18) + 1.
  meshName_ = stageMeshName(stage + 1);
  mapName_ = stageMapName(stage + 1);
  mapMissing_ = false;
  // A mesh nobody took is still owned here.
  engine::model::release(mesh_);
  mesh_ = engine::kNone;
  map_.clear();
  auto job = [this] {
    mesh_ = engine::model::createFromFile(meshName_);
    mapMissing_ = !map_.load(mapName_);
    return !mapMissing_;
  };
  started_ = engine::worker::start(job);
  if (!started_) {
    // Another job holds the worker: the next stage's files are worth waiting for.
    engine::worker::wait();
    started_ = engine::worker::start(job);
  }
}

bool StagePreloader::finished() const { return !started_ || engine::worker::finished(); }

void StagePreloader::waitUntilFinished() {
  if (!started_) return;
  while (!engine::worker::finished()) engine::sleepMs(1);
}

engine::Handle StagePreloader::takeMesh() {
  const engine::Handle mesh = mesh_;
  // Ownership passes to the caller, so a later start or the destructor won't release it.
  mesh_ = engine::kNone;
  return mesh;
}

StageMap StagePreloader::takeMap() {
  StageMap map = std::move(map_);
  // A moved-from optional still holds a value; clearing makes loaded() false.
  map_.clear();
  return map;
}
