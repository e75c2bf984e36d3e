#pragma once
// Which files a stage uses: stage n uses the function, mesh and map numbered
// ((n - 1) mod 18) + 1, so stage 19 plays stage 1's again.
#include <string>

inline constexpr int kStageFileCount = 18;

int stageFileNumber(int stage);
std::string stageMeshName(int stage);  // "mesh/bg%02d.x"
std::string stageMapName(int stage);   // "map/st%02d.map"
