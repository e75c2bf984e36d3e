#pragma once
// `__packloader(fname)`: the text of a script file from the data pack or a loose file.
struct lua_State;

namespace script {

int packLoader(lua_State* L);

}  // namespace script
