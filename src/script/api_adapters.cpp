/*
 * Turns C++ callables into Lua globals: a typed add function moves its callable into a userdata
 * and pairs it with the adapter that reads the argument, makes the call and pushes any result. The
 * userdata carries no type, so the std::function type an adapter casts to must be exactly the one
 * its add function stored. Registration does nothing on a Host without a Lua state.
 */
#include "script/api_adapters.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "script/script_host.h"

namespace script {
namespace {

// Each callable lives in a full userdata kept as the closure's upvalue; its __gc runs the
// destructor when the state closes.
template <typename F>
int collect(lua_State* L) {
  // Runs the destructor only; the memory belongs to Lua, which frees it afterwards.
  static_cast<F*>(lua_touserdata(L, 1))->~F();
  return 0;
}

template <typename F>
void pushClosure(Host& host, const char* name, F function, lua_CFunction call) {
  lua_State* L = host.state();
  if (!L) return;
  void* memory = lua_newuserdata(L, sizeof(F));
  // Constructed before the metatable goes on, so __gc can never run the destructor on raw memory.
  new (memory) F(std::move(function));
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, collect<F>);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  // Pops the userdata into upvalue 1, where callable looks for it; setting the global then leaves
  // the stack at its starting height.
  lua_pushcclosure(L, call, 1);
  lua_setglobal(L, name);
}

template <typename F>
F& callable(lua_State* L) {
  return *static_cast<F*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The checks come before any call, so that an error never leaves a C++ frame half done.
int callVoid(lua_State* L) {
  callable<std::function<void()>>(L)();
  return 0;
}
int callIntResult(lua_State* L) {
  lua_pushnumber(L, callable<std::function<int()>>(L)());
  return 1;
}
int callFloatResult(lua_State* L) {
  lua_pushnumber(L, callable<std::function<float()>>(L)());
  return 1;
}
int callBoolOfInt(lua_State* L) {
  // A numeric string such as "3" passes too; nil or a missing argument does not.
  if (!lua_isnumber(L, 1)) return luaL_argerror(L, 1, "bad argument");
  const int value = truncateToInt(lua_tonumber(L, 1));
  lua_pushboolean(L, callable<std::function<bool(int)>>(L)(value) ? 1 : 0);
  return 1;
}
int callIntArgument(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_argerror(L, 1, "bad argument");
  callable<std::function<void(int)>>(L)(truncateToInt(lua_tonumber(L, 1)));
  return 0;
}
int callBoolArgument(lua_State* L) {
  // Lua truthiness is not applied: nil, 0 and 1 are all refused.
  if (!lua_isboolean(L, 1)) return luaL_argerror(L, 1, "bad argument");
  callable<std::function<void(bool)>>(L)(lua_toboolean(L, 1) != 0);
  return 0;
}
int callNumberArgument(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_argerror(L, 1, "bad argument");
  callable<std::function<void(double)>>(L)(lua_tonumber(L, 1));
  return 0;
}

}  // namespace

int truncateToInt(double value) {
  // NaN would fail both range tests below and reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  // The range is tested before the cast, which is undefined outside int: 3e9 gives 2147483647,
  // while -2.9 gives -2.
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

void addDirect(Host& host, const char* name, lua_CFunction function) {
  if (host.state()) lua_register(host.state(), name, function);
}
void addVoid(Host& host, const char* name, std::function<void()> function) {
  pushClosure(host, name, std::move(function), callVoid);
}
void addIntResult(Host& host, const char* name, std::function<int()> function) {
  pushClosure(host, name, std::move(function), callIntResult);
}
void addBoolOfInt(Host& host, const char* name, std::function<bool(int)> function) {
  pushClosure(host, name, std::move(function), callBoolOfInt);
}
void addFloatResult(Host& host, const char* name, std::function<float()> function) {
  pushClosure(host, name, std::move(function), callFloatResult);
}
void addIntArgument(Host& host, const char* name, std::function<void(int)> function) {
  pushClosure(host, name, std::move(function), callIntArgument);
}
void addBoolArgument(Host& host, const char* name, std::function<void(bool)> function) {
  pushClosure(host, name, std::move(function), callBoolArgument);
}
void addNumberArgument(Host& host, const char* name, std::function<void(double)> function) {
  pushClosure(host, name, std::move(function), callNumberArgument);
}

}  // namespace script
