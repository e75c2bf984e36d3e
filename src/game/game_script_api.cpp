#include "game/game_script_api.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "game/game_task.h"
#include "script/api_adapters.h"
#include "script/script_host.h"

namespace {

constexpr int kSoundSlots = 128;
constexpr float kDefaultBgXFactor = 0.52f;

// Wait([n]): yields n, or 0 without exactly one numeric argument.
int luaWait(lua_State* L) {
  const double n = lua_gettop(L) == 1 && lua_type(L, 1) == LUA_TNUMBER ? lua_tonumber(L, 1) : 0.0;
  lua_settop(L, 0);
  lua_pushnumber(L, n);
  return lua_yield(L, 1);
}

int luaWaitNoEnemy(lua_State* L) {
  lua_settop(L, 0);
  lua_pushnumber(L, script::kWaitNoEnemy);
  return lua_yield(L, 1);
}

// ChangeMap(name): only with exactly one string argument.
int luaChangeMap(lua_State* L) {
  auto* game = static_cast<GameTask*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (game && lua_gettop(L) == 1 && lua_type(L, 1) == LUA_TSTRING) game->changeMap(lua_tostring(L, 1));
  return 0;
}

void addChangeMap(script::Host& host, GameTask& game) {
  lua_State* L = host.state();
  if (!L) return;
  lua_pushlightuserdata(L, &game);
  lua_pushcclosure(L, luaChangeMap, 1);
  lua_setglobal(L, "ChangeMap");
}

}  // namespace

void registerGameScriptApi(script::Host& host, GameTask& game) {
  using namespace script;
  PlayState& play = resourceBank().play;
  addDirect(host, "Wait", luaWait);
  addDirect(host, "WaitNoEnemy", luaWaitNoEnemy);
  addVoid(host, "GameOver", [&game] { game.gameOverTimer = 1; });
  addBoolArgument(host, "BGHit", [&game](bool on) { game.bgHit = on; });
  addNumberArgument(host, "BGXScroll", [&play](double f) { play.bgXFactor = static_cast<float>(f); });
  addBoolArgument(host, "BoostEnable", [&play](bool on) { play.boostEnabled = on ? 1.0f : 0.0f; });
  addVoid(host, "ResetBGScroll", [&game, &play] {
    play.bgXFactor = kDefaultBgXFactor;
    play.boostEnabled = 1.0f;
    game.bgHit = false;
  });
  addNumberArgument(host, "SetBGSpeed", [&play](double s) { play.bgSpeed = static_cast<float>(s); });
  addFloatResult(host, "GetBGSpeed", [&play] { return play.bgSpeed; });
  addFloatResult(host, "GetBGXSpeed", [&play] { return play.bgXSpeed; });
  addIntArgument(host, "WhiteOut", [&game](int a) { game.whiteOut = a & 0xFF; });
  addIntArgument(host, "ClearMap", [&game](int n) { game.clearMap(n); });
  addIntArgument(host, "Unlock", [&play](int n) {
    const int bit = ((n % 32) + 32) % 32;
    play.newUnlocks |= 1u << bit;
  });
  addVoid(host, "ResetWDT", [&game] { game.frameCounter = 0; });
  addIntResult(host, "ReadWDT", [&game] { return game.frameCounter; });
  addIntArgument(host, "SE", [](int n) {
    if (n >= 0 && n < kSoundSlots) soundBank().playSound(n);
  });
  addChangeMap(host, game);
}
