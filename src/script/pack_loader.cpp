#include "script/pack_loader.h"

#include <cstring>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "script/script_host.h"

namespace script {
namespace {
constexpr char kBadArgument[] = "'__packloader':不正な引数です";
}  // namespace

int packLoader(lua_State* L) {
  // Exactly one string (a number counts as its string form).
  if (lua_gettop(L) != 1 || !lua_isstring(L, 1)) return luaL_error(L, "%s", kBadArgument);
  bool found = false;
  {
    std::string text;
    found = Host::loadText(lua_tostring(L, 1), text);
    if (found) {
      // The text up to the first zero byte, as a C string copy of the file would give.
      lua_pushlstring(L, text.c_str(), std::strlen(text.c_str()));
    }
  }
  // A file that cannot be loaded is an error naming it, raised outside any C++ scope.
  if (!found) return luaL_error(L, "%s NotFound.", lua_tostring(L, 1));
  return 1;
}

}  // namespace script
