/*
 * Wraps a stage number onto the numbered file sets and formats their paths.
 */
#include "game/stage_files.h"

#include <cstdio>

int stageFileNumber(int stage) {
  int n = (stage - 1) % kStageFileCount;
  // The remainder keeps its sign: stage 0 gives -1, which becomes 17, file 18.
  if (n < 0) n += kStageFileCount;
  return n + 1;
}

std::string stageMeshName(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "mesh/bg%02d.x", stageFileNumber(stage));
  return name;
}

std::string stageMapName(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "map/st%02d.map", stageFileNumber(stage));
  return name;
}
