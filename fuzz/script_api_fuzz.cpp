// Generated call sequences of the script API against a live game: the input's bytes choose
// functions, argument counts and argument values (numbers small and huge, NaN, negative
// and stale ids, strings, nil, booleans, tables) for the stage function and for two
// behaviour functions (one of an enemy, one of the craft under script control), then the
// game runs 40 frames with its draw. Every call must give its message or do nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/task_list.h"
#include "game/game_task.h"
#include "support/script_game.h"

namespace {

// Every API function (Wait, WaitNoEnemy and Ending only from the stage function).
const char* const kFunctions[] = {
    "Enemy",         "Fire",       "FireNoSeek",        "LockOn",   "GetPos",        "GetVec",
    "SetPos",        "SetVec",     "SetLife",           "ChangeEnFace", "ChangeFace", "Wait",
    "WaitNoEnemy",   "Ending",     "GameOver",          "ReloadWeapon", "TakePlayerControl",
    "ReleasePlayerControl", "DeleteAllEnemy", "iPlayer", "IsAlive", "Rank", "BaseRank", "BGM",
    "BGHit",         "BGXScroll",  "BoostEnable",       "ResetBGScroll", "SetBGSpeed", "GetBGSpeed",
    "GetBGXSpeed",   "WhiteOut",   "ClearMap",          "Unlock",   "ResetWDT",      "ReadWDT",
    "SE",            "Cutin",      "ChangeMap",         "Getv",     "Setv",          "__packloader",
};
constexpr int kFunctionCount = sizeof kFunctions / sizeof kFunctions[0];

const char* const kValues[] = {
    "0", "1", "2", "3", "5", "-1", "-26", "0.5", "14", "63", "64", "200", "511", "512", "1e9", "-1e9",
    "1e300", "0/0", "1/0", "-1/0", "last", "iPlayer()", "last + 1", "65535", "65536", "nil", "true", "false",
    "'ene'", "'cr'", "'map/st01.map'", "'nobody'", "{}", "string.rep('x', 80)", "VAR[1]", "-65536",
};
constexpr int kValueCount = sizeof kValues / sizeof kValues[0];

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  int next(int n) { return more() ? data_[at_++] % n : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// One call: the function, 0..5 arguments; most calls are protected so the run goes on, the
// rest end the game through the error path.
std::string call(Bytes& in, bool stage) {
  int f = in.next(kFunctionCount);
  const std::string name = kFunctions[f];
  if (!stage && (name == "Wait" || name == "WaitNoEnemy" || name == "Ending") && in.next(8) != 0) f = 0;
  std::string text = kFunctions[f];
  text += "(";
  const int count = in.next(6);
  for (int i = 0; i < count; ++i) {
    if (i) text += ", ";
    text += kValues[in.next(kValueCount)];
  }
  text += ")";
  std::string line = in.next(16) == 0 ? text : "pcall(function() local r = " + text + " if r then last = r end end)";
  if (name == "Enemy" && stage) line = "last = " + text;  // unprotected: an error ends the game
  return line + "\n";
}

std::string program(Bytes& in) {
  std::string ene = "function ene()\n", cr = "function cr()\n", stage = "function stage01()\nlast = 0\n";
  for (int i = 0; i < 4 && in.more(); ++i) ene += call(in, false);
  for (int i = 0; i < 3 && in.more(); ++i) cr += call(in, false);
  while (in.more()) {
    stage += call(in, true);
    if (in.next(4) == 0) stage += "Wait(" + std::to_string(in.next(5)) + ")\n";
  }
  return ene + "end\n" + cr + "end\n" + stage + "Wait(1000) end\n";
}

bool startOnce() { return fuzzgame::startOnce("vt_script_api_fuzz"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The empty input libFuzzer runs first plays no game, so the seeds bring the game's coverage.
  if (size == 0 || size > 400 || !startOnce()) return 0;
  Bytes in(data, size);
  fuzzgame::writeFile("s/qx.lua", program(in));
  taskList().append(std::make_unique<GameTask>(1, static_cast<int>(size % 2)));
  for (int i = 0; i < 40 && runningGame(); ++i) fuzzgame::frame();
  taskList().destroyAll();
  return 0;
}
