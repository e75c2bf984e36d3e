#include "actors/actor_steps.h"

#include <cmath>
#include <limits>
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

void runActorScript(Actor& actor) {
  setCurrentActor(&actor);
  lua_State* L = actor.scriptContext;
  // After a script error of its game the program is ending: another call could only show
  // another box, or spend another instruction budget on the same endless loop.
  if (!L || script::hasFailed(L)) return;
  const int top = lua_gettop(L);
  lua_getglobal(L, "VAR");
  if (lua_istable(L, -1)) {
    for (int i = 0; i < Actor::kVarCount; ++i) {
      lua_pushnumber(L, actor.vars[i]);
      lua_rawseti(L, -2, i);
    }
  }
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

  lua_getglobal(L, "VAR");
  const bool haveTable = lua_istable(L, -1);
  for (int i = 0; i < Actor::kVarCount; ++i) {
    float value = 0.0f;
    if (haveTable) {
      lua_rawgeti(L, -1, i);
      value = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
      lua_pop(L, 1);
    }
    actor.vars[i] = value;
  }
  lua_settop(L, top);
}
