#pragma once
// A game on a small fixture data set: a main script, zeroed or hand-made maps, no meshes
// or pictures. Frames run as the FrameLoop runs them, without presenting.
#include <cstdint>
#include <string>
#include <vector>

#include "common/data_root_engine.h"

class GameTask;

namespace gametest {

// A map whose every cell names the empty frame 255, with `cells` of (row, cell, frame, height).
struct Cell {
  int row, cell, frame, height;
};
std::string mapBytes(const std::vector<Cell>& cells = {});

class GameFixture : public testsupport::DataRootEngine {
 protected:
  // The stand-ins of the appended notices and credits, as the program registers them.
  void SetUp() override;
  void TearDown() override;
  // Writes s/qx.lua and an empty map for every stage file (and the b variants).
  void writeGameData(const std::string& mainScript);
  // Starts the engine and appends a GameTask; null when its construction failed.
  GameTask* startGame(int stage = 1, int character = 0);
  // Runs n frames: input, the update pass and (when `drawing`) the draw pass.
  void frames(int n, bool drawing = false);
  GameTask* game() const;
  // Names of the live Tasks, in list order.
  std::vector<std::string> taskNames() const;
  bool logged(const std::string& line) const;
};

}  // namespace gametest
