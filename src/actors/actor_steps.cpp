#include "actors/actor_steps.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

extern "C" {
#include <lua.h>
}

#include "actors/actor.h"
#include "actors/actor_registry.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "engine/app.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "script/instruction_budget.h"
#include "script/script_host.h"

void advanceFrame(Actor& actor, int& timer, FrameRule rule) {
  if (!actor.frame || !actor.frame->next) return;
  if (rule == FrameRule::SwitchFirst) {
    if (timer <= 0) {
      actor.frame = actor.frame->next;
      timer = actor.frame->delay;
    }
    timer -= 1;
  } else if (timer > 0) {
    timer -= 1;
  } else {
    actor.frame = actor.frame->next;
    timer = actor.frame->delay;
  }
}

glm::vec2 projectToScreen(const glm::vec3& point) {
  const engine::Handle camera = resourceBank().play.cameraHandle;
  const glm::vec4 clip = engine::camera::projection(camera) * engine::camera::view(camera) * glm::vec4(point, 1.0f);
  const float w = clip.w != 0.0f ? clip.w : 1.0f;
  return {(clip.x / w + 1.0f) * 160.0f, 120.0f - (clip.y / w) * 120.0f};
}

float frameWidth(const Actor& actor) { return actor.frame ? actor.frame->worldW * actor.scaleX : 0.0f; }

bool spheresTouch(const Actor& a, const Actor& b, float factor) {
  const float reach = (frameWidth(a) * factor + frameWidth(b)) * 0.5f;
  return glm::distance(a.position, b.position) < reach;
}

glm::vec3 normalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 0.0f && std::isfinite(length) ? v / length : glm::vec3(0.0f);
}

int truncateToTurnUnits(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

namespace {

// What the last copy back found in VAR, kept per Lua state (a block in its registry, so a
// new state starts without one): the next copy in writes only the variables whose value
// VAR does not hold already, which leaves VAR exactly as a write of all 64 would. It holds
// while no Lua code has run since: every entry into the scripts starts an instruction
// budget, and the budget's entry count has not moved. Lua code is the only writer of VAR
// between steps (the API's Setv writes the actor's vars, which the copy in reads).
struct VarMirror {
  const void* table = nullptr;  // the VAR table it describes
  std::uint64_t entries = 0;    // script::entryCount() when it was taken; 0: nothing known
  std::uint64_t numbers = 0;    // bit i: VAR[i] is the number values[i]
  double values[Actor::kVarCount] = {};
};
static_assert(Actor::kVarCount <= 64, "one bit of VarMirror::numbers a variable");

const char kMirrorKey = 0;  // its address keys the block in the registry

VarMirror& mirrorOf(lua_State* L) {
  void* key = const_cast<char*>(&kMirrorKey);
  lua_pushlightuserdata(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* mirror = static_cast<VarMirror*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (mirror) return *mirror;
  lua_pushlightuserdata(L, key);
  mirror = new (lua_newuserdata(L, sizeof(VarMirror))) VarMirror();  // plain data: Lua frees it
  lua_rawset(L, LUA_REGISTRYINDEX);
  return *mirror;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// VAR[i] = vars[i] for every i, raw, skipping what VAR is known to hold already.
void copyIn(lua_State* L, const Actor& actor, const VarMirror& mirror) {
  lua_getglobal(L, "VAR");
  if (!lua_istable(L, -1)) return;
  const bool known = mirror.entries != 0 && mirror.entries == script::entryCount() && mirror.table == lua_topointer(L, -1);
  const int table = lua_gettop(L);
  for (int i = 0; i < Actor::kVarCount; ++i) {
    const double value = actor.vars[i];
    if (known && (mirror.numbers >> i & 1u) != 0 && sameBits(value, mirror.values[i])) continue;
    lua_pushnumber(L, value);
    lua_rawseti(L, table, i);
  }
}

// vars[i] = VAR[i] for every i: a number as it is, a string of a number converted, anything
// else (missing included) 0. Every entry is pushed first and read in place.
void copyBack(lua_State* L, Actor& actor, VarMirror& mirror) {
  mirror.entries = 0;
  lua_getglobal(L, "VAR");
  if (!lua_istable(L, -1) || !lua_checkstack(L, Actor::kVarCount)) {
    for (float& v : actor.vars) v = 0.0f;
    return;
  }
  const int table = lua_gettop(L);
  for (int i = 0; i < Actor::kVarCount; ++i) lua_rawgeti(L, table, i);
  std::uint64_t numbers = 0;
  for (int i = 0; i < Actor::kVarCount; ++i) {
    const int slot = table + 1 + i;
    const double value = lua_tonumber(L, slot);
    if (lua_type(L, slot) == LUA_TNUMBER) {
      numbers |= std::uint64_t{1} << i;
      mirror.values[i] = value;
    }
    actor.vars[i] = static_cast<float>(value);
  }
  mirror.numbers = numbers;
  mirror.table = lua_topointer(L, table);
  mirror.entries = script::entryCount();
}

}  // namespace

void runActorScript(Actor& actor) {
  setCurrentActor(&actor);
  lua_State* L = actor.scriptContext;
  // After a script error of its game the program is ending: another call could only show
  // another box, or spend another instruction budget on the same endless loop.
  if (!L || script::hasFailed(L)) return;
  const int top = lua_gettop(L);
  VarMirror& mirror = mirrorOf(L);
  copyIn(L, actor, mirror);
  lua_settop(L, top);

  lua_getglobal(L, actor.scriptName);
  script::startBudget(L, actor.scriptName);
  // A run-time error ends the game (a function that runs past the instruction budget raises
  // one); any other failure of the call is ignored.
  if (lua_pcall(L, 0, 0, 0) == LUA_ERRRUN) {
    const char* text = lua_tostring(L, -1);
    const std::string message = text ? text : "(error object is not a string)";
    engine::log("%s", message.c_str());
    engine::messageBox("Vortelan Error", message);
    engine::app::requestQuit();
    script::markFailed(L);
  }
  lua_settop(L, top);

  copyBack(L, actor, mirror);
  lua_settop(L, top);
}
