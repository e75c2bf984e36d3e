/*
 * Feeds the InputManager from a set of held scan codes and reads Lua globals back with the stack
 * left as it was. The set is shared by the whole process, so one HeldKeys should live at a time:
 * destroying either of two empties it and resets the reader.
 */
#include "game/support/play_helpers.h"

#include <cmath>
#include <set>

extern "C" {
#include <lua.h>
}

#include "input/input_manager.h"

namespace gametest {
namespace {
std::set<int> held;
bool keyDown(int scanCode) { return held.count(scanCode) > 0; }
}  // namespace

HeldKeys::HeldKeys() {
  held.clear();
  InputManager::DeviceReader reader;
  reader.keyDown = keyDown;
  inputManager().setDeviceReader(reader);
}

HeldKeys::~HeldKeys() {
  held.clear();
  inputManager().setDeviceReader(InputManager::DeviceReader{});
}

void HeldKeys::hold(std::initializer_list<int> scanCodes) { held = scanCodes; }

double globalNumber(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  // lua_isnumber also accepts a string that converts, so "12" reads as 12.
  const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : std::nan("");
  lua_pop(L, 1);
  return value;
}

std::string globalString(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  // The text belongs to Lua, so it is copied before the pop; nil gives an empty string.
  const char* text = lua_tostring(L, -1);
  std::string value = text ? text : "";
  lua_pop(L, 1);
  return value;
}

}  // namespace gametest
