#pragma once
// A stand-in for the game's script API, in Lua, that runs the shipped stage scripts without
// the game: every API function checks its arguments the way the game does, enemies move and
// run their behaviour functions each frame, the craft never dies and nothing is pressed.
// Reading a global that no script and no API function defines is an error, so a misspelt
// name fails here, on the line it is on, instead of on a player's screen.
#include <map>
#include <string>
#include <vector>

namespace content_test {

struct StageRun {
  bool ok = false;
  std::string error;          // the Lua message when not ok
  int frames = 0;             // frames until the stage function returned
  int enemies = 0;            // enemies made
  int shots = 0;              // shots and missiles fired
  int peakEnemies = 0;
  std::vector<std::string> calls;  // "ChangeMap map/st01b.map@1234", "Unlock 1@5678", "BGM 5@..."
};

// Runs stage `stage` (1..18) at DIFFICULTY `level` from the main script `s/qx.lua`, reading
// script files through `files` first and the shipped pack otherwise.
StageRun runStage(int stage, int level, const std::map<std::string, std::string>& files = {});

}  // namespace content_test
