// The script API's functions called straight from C with arguments decoded from the input:
// each call is a function, the actor it runs for (none, the craft, the last enemy made),
// and up to five arguments, mostly doubles of any bit pattern (NaN, infinities, subnormals,
// values past every int) or named edge values, besides the ids of live actors, nil,
// booleans, strings and a table. Wait, WaitNoEnemy and Ending run in a coroutine of their
// own, and what they yield goes through the host's conversion and a few counted frames.
// After the calls the game runs a frame with its draw. One game serves many inputs (it
// is made again when it ends, when a script error has ended its scripts, and every 500
// inputs), so a run costs a few milliseconds, not the tens of a game's start and its frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

extern "C" {
#include <lua.h>
}

#include "actors/actor_registry.h"
#include "actors/player_craft.h"
#include "app/task_list.h"
#include "game/game_task.h"
#include "support/script_game.h"
#include "script/api_adapters.h"
#include "script/script_host.h"

namespace {

const char* const kFunctions[] = {
    "Enemy",        "Fire",          "FireNoSeek",   "LockOn",     "GetPos",        "GetVec",
    "SetPos",       "SetVec",        "SetLife",      "ChangeEnFace", "ChangeFace",  "Wait",
    "WaitNoEnemy",  "Ending",        "GameOver",     "ReloadWeapon", "TakePlayerControl",
    "ReleasePlayerControl", "DeleteAllEnemy", "iPlayer", "IsAlive", "Rank",       "BaseRank",
    "BGM",          "BGHit",         "BGXScroll",    "BoostEnable", "ResetBGScroll", "SetBGSpeed",
    "GetBGSpeed",   "GetBGXSpeed",   "WhiteOut",     "ClearMap",   "Unlock",        "ResetWDT",
    "ReadWDT",      "SE",            "Cutin",        "ChangeMap",  "Getv",          "Setv",
    "__packloader",
};
constexpr int kFunctionCount = sizeof kFunctions / sizeof kFunctions[0];

const double kEdges[] = {
    0.0, -0.0, 0.5, -0.5, 1.0, -1.0, -2.0, 2.9, 63.0, 64.0, 127.0, 128.0, 511.0, 512.0, 65535.0, 65536.0,
    2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967296.0, 1e9, 1e300, -1e300,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
};
constexpr int kEdgeCount = sizeof kEdges / sizeof kEdges[0];

const char* const kStrings[] = {"ene", "map/st01.map", "", "nobody", "s/qx.lua"};
constexpr int kStringCount = sizeof kStrings / sizeof kStrings[0];

constexpr int kCallsPerInput = 32;
constexpr int kInputsPerGame = 500;
constexpr std::size_t kEnemyLimit = 4000;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  int next(int n) { return more() ? data_[at_++] % n : 0; }
  double number() {
    std::uint8_t raw[sizeof(double)] = {};
    for (std::uint8_t& b : raw) b = more() ? data_[at_++] : 0;
    double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

int inputsThisGame = 0;
double lastEnemy = -1.0;

constexpr const char* kMainScript =
    "function ene() end\n"
    "function stage01() while true do Wait(100000) end end\n"
    "function stage02() while true do Wait(100000) end end\n";

bool startOnce() { return fuzzgame::startOnce("vt_script_numbers_fuzz", kMainScript); }

GameTask* game() {
  const GameTask* running = runningGame();
  if (running && inputsThisGame < kInputsPerGame && running->luaState() && !script::hasFailed(running->luaState()))
    return runningGame();
  taskList().destroyAll();
  taskList().append(std::make_unique<GameTask>(1, 0));
  // The game outlives the inputs: at exit it must go before the engine tables it uses,
  // which the first game's start has made by now.
  static const bool cleanUpAtExit = std::atexit([] { taskList().destroyAll(); }) == 0;
  (void)cleanUpAtExit;
  inputsThisGame = 0;
  lastEnemy = -1.0;
  fuzzgame::frame();  // the stage starts and waits
  return runningGame();
}

void pushArgument(lua_State* L, Bytes& in) {
  switch (in.next(16)) {
    case 0: lua_pushnil(L); break;
    case 1: lua_pushboolean(L, in.next(2)); break;
    case 2: lua_pushstring(L, kStrings[in.next(kStringCount)]); break;
    case 3: lua_newtable(L); break;
    case 4: lua_pushnumber(L, lastEnemy); break;
    case 5: {
      const GameTask* g = runningGame();
      lua_pushnumber(L, g && g->player ? g->player->id : -1);
      break;
    }
    case 6: case 7: case 8: case 9: lua_pushnumber(L, kEdges[in.next(kEdgeCount)]); break;
    default: lua_pushnumber(L, in.number()); break;
  }
}

void chooseActor(Bytes& in) {
  switch (in.next(4)) {
    case 0: setCurrentActor(nullptr); break;
    case 1: {
      const GameTask* g = runningGame();
      setCurrentActor(g && g->player ? lookupActor(g->player->id) : nullptr);
      break;
    }
    case 2: setCurrentActor(lookupActor(script::truncateToInt(lastEnemy))); break;
    default: break;
  }
}

// A waiting function in a coroutine, as the stage thread runs it; the yielded number as the
// host keeps it, counted for a few frames of each kind.
void callWaiting(lua_State* L, int arguments) {
  lua_State* co = lua_newthread(L);
  lua_insert(L, -(arguments + 2));  // the thread below the function and its arguments
  lua_xmove(L, co, arguments + 1);
  if (lua_resume(co, arguments) == LUA_YIELD && lua_gettop(co) == 1) {
    int waitFrames = script::truncateToInt(lua_tonumber(co, -1));
    for (int i = 0; i < 4; ++i) waitFrames = script::Host::countWait(waitFrames, i & 1, i & 2);
  }
}

void call(lua_State* L, Bytes& in) {
  const int f = in.next(kFunctionCount);
  const std::string name = kFunctions[f];
  chooseActor(in);
  const int arguments = in.next(6);
  lua_getglobal(L, kFunctions[f]);
  for (int i = 0; i < arguments; ++i) pushArgument(L, in);
  if (name == "Wait" || name == "WaitNoEnemy" || name == "Ending") {
    callWaiting(L, arguments);
  } else if (lua_pcall(L, arguments, 1, 0) == 0 && name == "Enemy" && lua_isnumber(L, -1)) {
    lastEnemy = lua_tonumber(L, -1);
  }
  lua_settop(L, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 1024 || !startOnce()) return 0;
  GameTask* g = game();
  if (!g || !g->luaState()) return 0;
  ++inputsThisGame;
  lua_State* L = g->luaState();
  Bytes in(data, size);
  for (int i = 0; i < kCallsPerInput && in.more() && runningGame() == g; ++i) call(L, in);
  setCurrentActor(nullptr);
  if (runningGame() == g) fuzzgame::frame();
  if (runningGame() == g && g->enemies.size() > kEnemyLimit) g->deleteAllEnemies();
  return 0;
}
