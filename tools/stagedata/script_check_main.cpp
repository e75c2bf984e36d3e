// vt_scriptcheck <script source> <data tree file> <name in the pack>
// Ships one stage script: compiles it with the game's Lua (syntax only, nothing runs) and
// copies it unchanged into the data tree. A script that does not compile stops the build
// with Lua's message, instead of failing on the player's screen.
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "formats/whole_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vt_scriptcheck <script source> <data tree file> <name in the pack>\n");
    return 2;
  }
  const std::string name = argv[3];
  std::vector<std::uint8_t> text;
  std::string error;
  if (!formats::readFile(argv[1], text)) {
    std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), argv[1]);
    return 1;
  }
  lua_State* L = luaL_newstate();
  if (L == nullptr) {
    std::fprintf(stderr, "%s: no Lua state\n", name.c_str());
    return 1;
  }
  const std::string chunk = "=" + name;  // messages read "s/st05.lua:12: ..."
  const int status = luaL_loadbuffer(L, reinterpret_cast<const char*>(text.data()), text.size(), chunk.c_str());
  if (status != 0) {
    std::fprintf(stderr, "%s: does not compile (%s)\n", name.c_str(), lua_tostring(L, -1));
    lua_close(L);
    return 1;
  }
  lua_close(L);
  if (!formats::writeFileAtomic(argv[2], text, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
