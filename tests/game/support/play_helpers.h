#pragma once
// Keys held by a test's stand-in keyboard, and reading the results a fixture script leaves
// in its Lua globals.
#include <initializer_list>
#include <string>

struct lua_State;

namespace gametest {

// While a HeldKeys lives, the InputManager reads the keyboard from it.
class HeldKeys {
 public:
  HeldKeys();
  ~HeldKeys();
  // Replaces the set of held keys (engine scan codes).
  void hold(std::initializer_list<int> scanCodes);
  void release() { hold({}); }
};

// A global of the game's Lua state as a number (NaN when it is not one) or a string.
double globalNumber(lua_State* L, const char* name);
std::string globalString(lua_State* L, const char* name);

}  // namespace gametest
