#pragma once
// The harness's command line (docs/harness.md).
#include <string>
#include <utility>
#include <vector>

namespace harness {

enum class BoardMode { Absent, Present, FailStart };
// None: no draw pass at all, play only (what a --replay run does unless told otherwise).
enum class RenderMode { Null, Gl, None };

struct Options {
  std::string root;  // empty: the executable's directory
  int frames = 600;
  std::string inputPath;
  std::string eventsPath;
  std::string dumpPath;
  std::vector<int> dumpAt;
  bool customStart = false;
  int startKind = 0, startA = 0xFFFF, startB = 0xFFFF;
  BoardMode board = BoardMode::Absent;
  RenderMode render = RenderMode::Null;
  std::vector<std::pair<int, std::string>> screenshots;  // after frame F, to PNG
  bool invincible = false;  // a cheat for testing: nothing hits the craft
  bool autopilot = false;   // the built-in player holds the buttons
  int endAfterStage = 0;    // end the run once this stage's results have closed; 0 never
  int difficulty = -1;      // 0..3 written into qx.cfg before the start; -1 leaves it
  int gameMode = -1;        // 0..2 set as the extra menu would before the first screen; -1 leaves it
  std::string replayPath;   // play this replay instead of a run of the screens
  std::string recordPath;   // write the run's first game here as a replay
  bool help = false;
};

// Fills `options` from argv[1..]; returns an empty string, or a one-line message
// naming the fault.
std::string parseOptions(const std::vector<std::string>& args, Options& options);

// The usage text printed by --help.
const char* usage();

}  // namespace harness
