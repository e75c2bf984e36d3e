#include "script/instruction_budget.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace script {
namespace {

// The hook runs once per this many instructions, a cost too small to measure.
constexpr int kHookInterval = 10'000;
constexpr int kTracebackLevels = 12;

// All Lua runs on the game thread, one entry at a time.
std::int64_t budget = kInstructionBudget;
std::int64_t used = 0;
std::uint64_t entries = 0;
int interval = kHookInterval;
char entryName[64] = "";  // a behaviour function's name has at most 63 characters

void pushTraceback(lua_State* L) {
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  luaL_addstring(&b, "\nstack traceback:");
  lua_Debug ar;
  for (int level = 0; level < kTracebackLevels && lua_getstack(L, level, &ar); ++level) {
    if (!lua_getinfo(L, "Sln", &ar)) break;
    lua_pushfstring(L, "\n\t%s:", ar.short_src);
    luaL_addvalue(&b);
    if (ar.currentline > 0) {
      lua_pushfstring(L, "%d:", ar.currentline);
      luaL_addvalue(&b);
    }
    if (*ar.namewhat != '\0') {
      lua_pushfstring(L, " in function '%s'", ar.name);
    } else if (*ar.what == 'm') {
      lua_pushliteral(L, " in main chunk");
    } else if (*ar.what == 'C' || *ar.what == 't') {
      lua_pushliteral(L, " ?");
    } else {
      lua_pushfstring(L, " in function <%s:%d>", ar.short_src, ar.linedefined);
    }
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
}

void countHook(lua_State* L, lua_Debug*) {
  used += lua_gethookcount(L);
  if (used <= budget) {
    // A thread left raising by an earlier entry goes back to the plain interval.
    if (lua_gethookcount(L) != interval) lua_sethook(L, countHook, LUA_MASKCOUNT, interval);
    return;
  }
  // From now on every instruction of this thread raises, until the entry is started again.
  lua_sethook(L, countHook, LUA_MASKCOUNT, 1);
  lua_Debug ar;
  const char* where = "?";
  int line = 0;
  if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "Sl", &ar)) {
    where = ar.short_src;
    line = ar.currentline;
  }
  lua_pushfstring(L, "%s:%d: '%s' ran past %d Lua instructions without waiting for the next frame", where, line,
                  entryName, static_cast<int>(std::min<std::int64_t>(budget, 2'000'000'000)));
  pushTraceback(L);
  lua_concat(L, 2);
  lua_error(L);
}

}  // namespace

void startBudget(lua_State* L, const char* entry) {
  ++entries;
  used = 0;
  std::strncpy(entryName, entry, sizeof entryName - 1);
  entryName[sizeof entryName - 1] = '\0';
  interval = static_cast<int>(std::clamp<std::int64_t>(budget, 1, kHookInterval));
  lua_sethook(L, countHook, LUA_MASKCOUNT, interval);
}

std::uint64_t entryCount() { return entries; }

std::int64_t setInstructionBudget(std::int64_t instructions) {
  const std::int64_t old = budget;
  budget = std::max<std::int64_t>(instructions, 1);
  return old;
}

}  // namespace script
