/*
 * Gives stage scripts their global Lua functions. Those added through addGameFunction carry the
 * GameTask as an upvalue and read the Lua stack themselves; the others are lambdas that the script
 * adapters wrap. Most calls act at once on actors, the play state or the task list, while the
 * waiting ones yield a single number to whoever resumed the stage thread. Where an actor id is
 * optional, the argument count decides whether the current actor is used.
 */
#include "game/game_script_api.h"

#include <memory>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "actors/actor_registry.h"
#include "actors/enemy.h"
#include "actors/player_craft.h"
#include "actors/sprite_frame.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "game/cutin_task.h"
#include "game/game_task.h"
#include "game/mission_complete_task.h"
#include "game/reload_banner.h"
#include "script/api_adapters.h"
#include "script/script_host.h"

// Direct functions check every argument before they act, and raise their errors with
// luaL_error, which does not return: no C++ object with a destructor may be alive at that
// point, so these functions hold only plain values.
namespace {

constexpr int kSoundSlots = 128;
constexpr int kCutinPanels = 3;
constexpr float kDefaultBgXFactor = 0.52f;
constexpr int kReloadFramesPerUnit = ReloadBanner::kFramesPerUnit;

// Adjacent literals join at compile time, so a message needs no std::string, whose destructor
// luaL_error's jump would skip; name must be a literal.
#define NO_OBJECT(name) "'" name "':指定オブジェクトは存在しません"
#define BAD_ARGUMENT(name) "'" name "':不正な引数です"
constexpr char kNoPattern[] = "'ChangeFace':指定パターンは存在しません";
constexpr char kYieldOutsideStage[] = "attempt to yield across metamethod/C-call boundary";

// Works only in closures made by addGameFunction, which stores the GameTask pointer as upvalue 1.
GameTask& gameOf(lua_State* L) { return *static_cast<GameTask*>(lua_touserdata(L, lua_upvalueindex(1))); }

int fail(lua_State* L, const char* text) { return luaL_error(L, "%s", text); }

// The range is inclusive, and an empty one such as 1 to 0 passes. lua_isnumber also accepts
// numeric strings.
bool numbers(lua_State* L, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (!lua_isnumber(L, i)) return false;
  return true;
}

int integerAt(lua_State* L, int index) { return script::truncateToInt(lua_tonumber(L, index)); }
float floatAt(lua_State* L, int index) { return static_cast<float>(lua_tonumber(L, index)); }

// The actor named by the id at `index`, or the currentActor when `index` is 0.
Actor* actorAt(lua_State* L, int index) { return index == 0 ? currentActor() : lookupActor(integerAt(L, index)); }

Enemy* currentEnemy() { return dynamic_cast<Enemy*>(currentActor()); }

// Whether L is the main thread, where a yield can only fail.
bool onMainThread(lua_State* L) {
  const bool main = lua_pushthread(L) == 1;
  lua_pop(L, 1);
  return main;
}

// Clears the arguments so the resumer receives exactly one value. Callers must return this result
// directly, as lua_yield requires.
int yieldNumber(lua_State* L, double value) {
  lua_settop(L, 0);
  lua_pushnumber(L, value);
  return lua_yield(L, 1);
}

// Enemy(face, n | name, x, y [, z]) -> id
int luaEnemy(lua_State* L) {
  GameTask& game = gameOf(L);
  const int n = lua_gettop(L);
  if ((n != 4 && n != 5) || !lua_isnumber(L, 1) || !numbers(L, 3, n) || !(lua_isnumber(L, 2) || lua_isstring(L, 2)))
    return fail(L, BAD_ARGUMENT("Enemy"));
  // lua_isstring is also true for numbers, so the number test decides: "3" is taken as the number
  // 3, and only a non-numeric string names a behaviour function.
  const bool named = !lua_isnumber(L, 2);
  const glm::vec3 at(floatAt(L, 3), floatAt(L, 4), n == 5 ? floatAt(L, 5) : Enemy::kDefaultZ);
  Enemy* enemy = createEnemy(integerAt(L, 1), named ? -1 : integerAt(L, 2), at);
  if (!enemy) return 0;
  // Behaviour functions run in the game's state: they are called every frame and may not
  // wait, so a Wait inside one is the Lua error of a yield across a C call.
  if (named) enemy->setScript(lua_tostring(L, 2), game.luaState());
  lua_pushnumber(L, enemy->id);
  return 1;
}

int luaFire(lua_State*) {
  if (Enemy* enemy = currentEnemy()) enemy->fireSeeking();
  return 0;
}

// FireNoSeek() / (speed) at the craft; (x, y, z [, w]) at a point with speed 1.
int luaFireNoSeek(lua_State* L) {
  Enemy* enemy = currentEnemy();
  if (!enemy) return 0;
  const int n = lua_gettop(L);
  const PlayerCraft* craft = gameOf(L).player;
  // Without a craft the aimed forms match neither branch, so nothing is fired; wrong arguments are
  // likewise ignored without an error.
  if ((n == 0 || (n == 1 && lua_isnumber(L, 1))) && craft) {
    enemy->fireAimed(craft->position, n == 1 ? floatAt(L, 1) : 1.0f);
  } else if ((n == 3 || n == 4) && numbers(L, 1, n)) {
    enemy->fireAimed(glm::vec3(floatAt(L, 1), floatAt(L, 2), floatAt(L, 3)), 1.0f);
  }
  return 0;
}

int luaLockOn(lua_State*) {
  if (Enemy* enemy = currentEnemy()) enemy->lockOn();
  return 0;
}

template <bool kPosition>
int getVector(lua_State* L) {
  const int n = lua_gettop(L);
  if (n > 1 || (n == 1 && !lua_isnumber(L, 1)))
    return fail(L, kPosition ? BAD_ARGUMENT("GetPos") : BAD_ARGUMENT("GetVec"));
  // n doubles as the stack index of the id: 0 picks the current actor, 1 the id given as the only
  // argument.
  const Actor* actor = actorAt(L, n);
  if (!actor) return fail(L, kPosition ? NO_OBJECT("GetPos") : NO_OBJECT("GetVec"));
  const glm::vec3& v = kPosition ? actor->position : actor->velocity;
  lua_pushnumber(L, v.x);
  lua_pushnumber(L, v.y);
  lua_pushnumber(L, v.z);
  return 3;
}

template <bool kPosition>
int setVector(lua_State* L) {
  const int n = lua_gettop(L);
  if ((n != 3 && n != 4) || !numbers(L, 1, n))
    return fail(L, kPosition ? BAD_ARGUMENT("SetPos") : BAD_ARGUMENT("SetVec"));
  // With 3 arguments the index is 0 (current actor) and x is at 1; with 4 the id is at 1 and x at
  // 2.
  Actor* actor = actorAt(L, n - 3);
  if (!actor) return fail(L, kPosition ? NO_OBJECT("SetPos") : NO_OBJECT("SetVec"));
  const int x = n - 2;
  (kPosition ? actor->position : actor->velocity) = glm::vec3(floatAt(L, x), floatAt(L, x + 1), floatAt(L, x + 2));
  return 0;
}

// SetLife([id,] life): enemies only; anything else does nothing.
int luaSetLife(lua_State* L) {
  const int n = lua_gettop(L);
  if ((n != 1 && n != 2) || !numbers(L, 1, n)) return 0;
  if (auto* enemy = dynamic_cast<Enemy*>(actorAt(L, n - 1))) enemy->life = floatAt(L, n);
  return 0;
}

int luaChangeEnFace(lua_State* L) {
  const int n = lua_gettop(L);
  if ((n != 1 && n != 2) || !numbers(L, 1, n)) return fail(L, BAD_ARGUMENT("ChangeEnFace"));
  Actor* actor = actorAt(L, n - 1);
  if (!actor) return fail(L, NO_OBJECT("ChangeEnFace"));
  if (auto* enemy = dynamic_cast<Enemy*>(actor)) {
    enemy->face = integerAt(L, n);
    enemy->setFace();
  }
  return 0;
}

int luaChangeFace(lua_State* L) {
  const int n = lua_gettop(L);
  if ((n != 1 && n != 2) || !numbers(L, 1, n)) return fail(L, BAD_ARGUMENT("ChangeFace"));
  Actor* actor = actorAt(L, n - 1);
  if (!actor) return fail(L, NO_OBJECT("ChangeFace"));
  const int k = integerAt(L, n);
  SpriteFrame* frame =
      k >= 0 && k < ResourceBank::kCharacterFrames ? resourceBank().characterFrames[static_cast<std::size_t>(k)] : nullptr;
  if (!frame) return fail(L, kNoPattern);
  actor->frame = frame;
  actor->frameTimer = frame->delay;
  return 0;
}

// Wait([n]): yields n, or 0 without exactly one numeric argument.
int luaWait(lua_State* L) {
  const double n = lua_gettop(L) == 1 && lua_isnumber(L, 1) ? lua_tonumber(L, 1) : 0.0;
  return yieldNumber(L, n);
}

// Yields a reserved value instead of a frame count; while a wait is pending, GameTask tells
// Host::countWait whether the enemy list is empty.
int luaWaitNoEnemy(lua_State* L) { return yieldNumber(L, script::kWaitNoEnemy); }

// Ending(): the mission-complete sequence, waited for. Outside the stage thread the yield
// would fail after the Task was appended, so that case is the error alone.
int luaEnding(lua_State* L) {
  if (onMainThread(L)) return fail(L, kYieldOutsideStage);
  // Appended first because the yield leaves this function; the unique_ptr temporary is gone by the
  // end of this statement.
  taskList().append(std::make_unique<MissionCompleteTask>());
  return yieldNumber(L, script::kWaitEnding);
}

// ReloadWeapon(n) -> the frames the reload takes.
int luaReloadWeapon(lua_State* L) {
  if (lua_gettop(L) != 1 || !lua_isnumber(L, 1)) return 0;
  const int count = integerAt(L, 1);
  // The banner gets the raw count, the script's result uses the adjusted one. Multiplying as
  // double keeps a large product from overflowing int.
  const int units = ReloadBanner::adjustedCount(count, resourceBank().settings.missileReload);
  taskList().append(std::make_unique<ReloadBanner>(count));
  lua_pushnumber(L, static_cast<double>(units) * kReloadFramesPerUnit);
  return 1;
}

int luaTakePlayerControl(lua_State* L) {
  GameTask& game = gameOf(L);
  // lua_type accepts a real string only, where lua_isstring would also take a number. The game's
  // state is passed because L may be the stage thread.
  if (lua_gettop(L) == 1 && lua_type(L, 1) == LUA_TSTRING && game.player)
    game.player->takeControl(lua_tostring(L, 1), game.luaState());
  return 0;
}

int luaReleasePlayerControl(lua_State* L) {
  GameTask& game = gameOf(L);
  if (lua_gettop(L) == 0 && game.player) game.player->releaseControl();
  return 0;
}

// ChangeMap(name): only with exactly one string argument.
int luaChangeMap(lua_State* L) {
  GameTask& game = gameOf(L);
  // changeMap replaces the table only: ground objects already spawned stay and mapRow keeps
  // counting, so the new map appears as further rows scroll in.
  if (lua_gettop(L) == 1 && lua_type(L, 1) == LUA_TSTRING) game.changeMap(lua_tostring(L, 1));
  return 0;
}

// Tests the double before it is converted, so huge values never reach the array index. -0.5 passes
// as 0 and 63.9 as 63; 64, -1 and NaN fail.
bool validVar(lua_State* L, int index) {
  const double i = lua_tonumber(L, index);
  return i > -1.0 && i < static_cast<double>(Actor::kVarCount);  // truncates into 0..63
}

// Getv([id,] i) -> vars[i]
int luaGetv(lua_State* L) {
  const int n = lua_gettop(L);
  if ((n != 1 && n != 2) || !numbers(L, 1, n) || !validVar(L, n)) return fail(L, BAD_ARGUMENT("Getv"));
  const Actor* actor = actorAt(L, n - 1);
  if (!actor) return fail(L, NO_OBJECT("Getv"));
  lua_pushnumber(L, actor->vars[integerAt(L, n)]);
  return 1;
}

// Setv([id,] i, v)
int luaSetv(lua_State* L) {
  const int n = lua_gettop(L);
  // With 2 arguments i is at 1 and v at 2; with 3 the id comes first and shifts both by one.
  if ((n != 2 && n != 3) || !numbers(L, 1, n) || !validVar(L, n - 1)) return fail(L, BAD_ARGUMENT("Setv"));
  Actor* actor = actorAt(L, n - 2);
  if (!actor) return fail(L, NO_OBJECT("Setv"));
  actor->vars[integerAt(L, n - 1)] = floatAt(L, n);
  return 0;
}

#undef NO_OBJECT
#undef BAD_ARGUMENT

// A direct function with the game as its upvalue.
void addGameFunction(script::Host& host, GameTask& game, const char* name, lua_CFunction function) {
  lua_State* L = host.state();
  if (!L) return;
  // Light userdata is a bare pointer that Lua neither copies nor frees, so the game must outlive
  // every call made through it.
  lua_pushlightuserdata(L, &game);
  lua_pushcclosure(L, function, 1);
  lua_setglobal(L, name);
}

}  // namespace

void registerGameScriptApi(script::Host& host, GameTask& game) {
  using namespace script;
  PlayState& play = resourceBank().play;
  const auto add = [&](const char* name, lua_CFunction f) { addGameFunction(host, game, name, f); };
  add("Enemy", luaEnemy);
  add("Fire", luaFire);
  add("FireNoSeek", luaFireNoSeek);
  add("LockOn", luaLockOn);
  add("GetPos", getVector<true>);
  add("GetVec", getVector<false>);
  add("SetPos", setVector<true>);
  add("SetVec", setVector<false>);
  add("SetLife", luaSetLife);
  add("ChangeEnFace", luaChangeEnFace);
  add("ChangeFace", luaChangeFace);
  add("Wait", luaWait);
  add("WaitNoEnemy", luaWaitNoEnemy);
  add("Ending", luaEnding);
  // A value above 0 makes GameTask::update run gameOverStep from the next frame on, counting up
  // from 1; another call during the sequence starts the count over.
  addVoid(host, "GameOver", [&game] { game.gameOverTimer = 1; });
  add("ReloadWeapon", luaReloadWeapon);
  add("TakePlayerControl", luaTakePlayerControl);
  add("ReleasePlayerControl", luaReleasePlayerControl);
  addVoid(host, "DeleteAllEnemy", [&game] { game.deleteAllEnemies(); });
  addIntResult(host, "iPlayer", [&game] { return game.player ? game.player->id : -1; });
  addBoolOfInt(host, "IsAlive", [](int id) { return lookupActor(id) != nullptr; });
  addFloatResult(host, "Rank", [&play] { return (play.rank + play.baseRank) * 0.5f; });
  addIntResult(host, "BaseRank", [] { return resourceBank().settings.difficulty; });
  addIntArgument(host, "BGM", [](int n) {
    if (MusicCaption* caption = taskList().musicCaption()) caption->play(n, true);
  });
  addBoolArgument(host, "BGHit", [&game](bool on) { game.bgHit = on; });
  // GameTask::update multiplies the craft's x by this factor and negates it to get bgXSpeed: x 10
  // at 0.52 gives -5.2.
  addNumberArgument(host, "BGXScroll", [&play](double f) { play.bgXFactor = static_cast<float>(f); });
  addBoolArgument(host, "BoostEnable", [&play](bool on) { play.boostEnabled = on ? 1.0f : 0.0f; });
  // Restores the values the GameTask constructor starts with; bgSpeed is left as it is.
  addVoid(host, "ResetBGScroll", [&game, &play] {
    play.bgXFactor = kDefaultBgXFactor;
    play.boostEnabled = 1.0f;
    game.bgHit = false;
  });
  addNumberArgument(host, "SetBGSpeed", [&play](double s) { play.bgSpeed = static_cast<float>(s); });
  addFloatResult(host, "GetBGSpeed", [&play] { return play.bgSpeed; });
  addFloatResult(host, "GetBGXSpeed", [&play] { return play.bgXSpeed; });
  // Keeps the low 8 bits: 256 gives 0, 300 gives 44 and -1 gives 255.
  addIntArgument(host, "WhiteOut", [&game](int a) { game.whiteOut = a & 0xFF; });
  // Mode 0 leaves the ground empty and restarts at row 0, mode 1 lays the first 21 rows again;
  // other modes are ignored.
  addIntArgument(host, "ClearMap", [&game](int n) { game.clearMap(n); });
  addIntArgument(host, "Unlock", [&play](int n) {
    // The remainder of a negative n is negative in C++, so 32 is added and reduced again: -1 gives
    // 31, 33 gives 1. A shift outside 0 to 31 would be undefined.
    const int bit = ((n % 32) + 32) % 32;
    play.newUnlocks |= 1u << bit;
  });
  // frameCounter advances only in updates where the game is the active task, so frozen frames do
  // not count.
  addVoid(host, "ResetWDT", [&game] { game.frameCounter = 0; });
  addIntResult(host, "ReadWDT", [&game] { return game.frameCounter; });
  addIntArgument(host, "SE", [](int n) {
    if (n >= 0 && n < kSoundSlots) soundBank().playSound(n);
  });
  addIntArgument(host, "Cutin", [](int n) {
    if (n >= 0 && n < kCutinPanels) taskList().append(std::make_unique<CutinTask>(n));
  });
  add("ChangeMap", luaChangeMap);
  add("Getv", luaGetv);
  add("Setv", luaSetv);
}
