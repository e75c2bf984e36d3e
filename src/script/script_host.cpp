#include "script/script_host.h"

#include <cmath>
#include <cstdio>
#include <limits>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/app.h"
#include "engine/file.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "script/api_adapters.h"
#include "script/instruction_budget.h"
#include "script/pack_loader.h"

namespace script {
namespace {

constexpr int kStageCount = 18;
constexpr char kMainScript[] = "s/qx.lua";
constexpr char kMainChunkName[] = "QX_MAIN";
// The registry key of the failed mark: a light userdata of this address, so that asking
// for it (every behaviour call does) hashes no string.
const char kFailedKey = 0;
// Included files are compiled with their path as the chunk name, so that an error reads
// "s/st03.lua:12: ..." for the stage author.
constexpr char kPrequireChunk[] =
    "function prequire(fname) assert(loadstring(__packloader(fname), \"@\" .. tostring(fname)))(); end";

// The error text on top of a stack, whatever its type.
std::string topMessage(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  return text ? text : "(error object is not a string)";
}

}  // namespace

void markFailed(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kFailedKey));
  lua_pushboolean(L, 1);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

bool hasFailed(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kFailedKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool failed = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return failed;
}

std::string stageFunctionName(int stage) {
  int n = stage - 1;
  n %= kStageCount;
  if (n < 0) n += kStageCount;
  char name[16];
  std::snprintf(name, sizeof name, "stage%02d", n + 1);
  return name;
}

Host::Host() {
  state_ = luaL_newstate();
  if (state_) luaL_openlibs(state_);
}

Host::~Host() {
  if (state_) lua_close(state_);
}

bool Host::loadText(const std::string& path, std::string& text) {
  engine::file::Blob blob = engine::file::load(path);
  if (!blob) return false;
  text.assign(reinterpret_cast<const char*>(blob.data()), blob.size());
  return true;
}

void Host::registerHostGlobals() {
  lua_register(state_, "__packloader", packLoader);
  if (luaL_loadbuffer(state_, kPrequireChunk, sizeof kPrequireChunk - 1, "=prequire") != 0 ||
      lua_pcall(state_, 0, 0, 0) != 0) {
    engine::log("script: the prequire chunk failed: %s", topMessage(state_).c_str());
    lua_pop(state_, 1);
  }
  lua_createtable(state_, kVarCount, 0);
  lua_setglobal(state_, "VAR");
}

Host::Start Host::start(const std::function<void(Host&)>& registerApi) {
  if (!state_) {
    engine::messageBox("VORTELAN Error", "not enough memory");
    return Start::MainScriptFailed;
  }
  if (registerApi) registerApi(*this);
  startBudget(state_, kMainChunkName);
  registerHostGlobals();

  std::string text;
  if (!loadText(kMainScript, text)) {
    engine::messageBox("VORTELAN", std::string(kMainScript) + " NotFound.");
    return Start::MainScriptMissing;
  }
  int status = luaL_loadbuffer(state_, text.c_str(), text.size(), kMainChunkName);
  if (status == 0) {
    startBudget(state_, kMainChunkName);
    status = lua_pcall(state_, 0, LUA_MULTRET, 0);
  }
  if (status != 0) {
    const std::string message = topMessage(state_);
    engine::log("script: %s", message.c_str());
    engine::messageBox("VORTELAN Error", message);
    lua_settop(state_, 0);
    return Start::MainScriptFailed;
  }
  lua_settop(state_, 0);

  stage_ = lua_newthread(state_);
  stageRef_ = luaL_ref(state_, LUA_REGISTRYINDEX);
  return Start::Ready;
}

void Host::startStage(int stage) {
  if (!stage_) return;
  lua_settop(stage_, 0);
  stageName_ = stageFunctionName(stage);
  lua_pushstring(stage_, stageName_.c_str());
  lua_gettable(stage_, LUA_GLOBALSINDEX);
  stageLoaded_ = true;
  stageReturned_ = false;
}

Host::Resume Host::resume(int& waitFrames) {
  if (!stage_ || !stageLoaded_) return Resume::StageEnded;
  if (stageReturned_) {
    // The function returned on an earlier frame: this is where the stage ends. Lua 5.1
    // would try to call whatever is left on the thread, so the host keeps the flag itself.
    stageLoaded_ = false;
    stageReturned_ = false;
    lua_settop(stage_, 0);
    return Resume::StageEnded;
  }
  if (lua_status(stage_) == 0 && !lua_isfunction(stage_, 1)) {
    // Resuming would say "attempt to call a nil value" and name nothing.
    const std::string message = "'" + stageName_ + "' is not defined: attempt to call a " +
                                luaL_typename(stage_, 1) + " value";
    lua_settop(stage_, 0);
    return fail(message, false);
  }
  startBudget(stage_, stageName_.c_str());
  const int status = lua_resume(stage_, 0);
  if (status == 0 || status == LUA_YIELD) {
    if (lua_gettop(stage_) == 1) {
      const double value = lua_tonumber(stage_, -1);
      waitFrames = truncateToInt(value);
      lua_pop(stage_, 1);
    }
    if (status == 0) {
      stageReturned_ = true;
      lua_settop(stage_, 0);
    }
    return Resume::Running;
  }

  return fail(topMessage(stage_), true);
}

Host::Resume Host::fail(const std::string& message, bool traceStage) {
  // The traceback of the failed coroutine, for the author; the box keeps the plain message.
  // An error that carries its own traceback (the instruction budget's) needs no second one.
  std::string traceback;
  const bool traced = message.find("\nstack traceback:") != std::string::npos;
  if (traceStage && !traced) {
    lua_getglobal(state_, "debug");
    if (lua_istable(state_, -1)) {
      lua_getfield(state_, -1, "traceback");
      if (lua_isfunction(state_, -1)) {
        lua_pushthread(stage_);
        lua_xmove(stage_, state_, 1);
        lua_pushstring(state_, message.c_str());
        if (lua_pcall(state_, 2, 1, 0) == 0 && lua_isstring(state_, -1)) traceback = lua_tostring(state_, -1);
      }
    }
  }
  lua_settop(state_, 0);
  engine::log("Lua Error:%s", message.c_str());
  if (!traceback.empty()) engine::logText(traceback);
  engine::messageBox("Vortelan Error", message);
  engine::app::requestQuit();
  markFailed(state_);
  stageLoaded_ = false;
  return Resume::Failed;
}

int Host::countWait(int waitFrames, bool enemiesEmpty, bool endingOver) {
  if (waitFrames == kWaitEnding) return endingOver ? 0 : waitFrames;
  if (waitFrames == kWaitNoEnemy) return enemiesEmpty ? 0 : waitFrames;
  // Any other negative wait counts away from 0 and never ends; at the lowest int it stays
  // (Wait(-1/0) arrives there) instead of wrapping round to a wait of 414 days.
  if (waitFrames == std::numeric_limits<int>::min()) return waitFrames;
  return waitFrames - 1;
}

}  // namespace script
