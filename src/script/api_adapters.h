#pragma once
// Registering the script API's functions on a Host. Direct functions are plain Lua C
// functions that check their own arguments; typed functions are engine-side callables
// wrapped by one of seven adapters that read at most one argument and ignore the rest.
// A wrong argument to an adapter raises Lua's standard error for argument 1 with the text
// "bad argument".
#include <functional>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace script {

class Host;

void addDirect(Host& host, const char* name, lua_CFunction function);
void addVoid(Host& host, const char* name, std::function<void()> function);
void addIntResult(Host& host, const char* name, std::function<int()> function);
void addBoolOfInt(Host& host, const char* name, std::function<bool(int)> function);
void addFloatResult(Host& host, const char* name, std::function<float()> function);
void addIntArgument(Host& host, const char* name, std::function<void(int)> function);
void addBoolArgument(Host& host, const char* name, std::function<void(bool)> function);
void addNumberArgument(Host& host, const char* name, std::function<void(double)> function);

// A Lua number truncated toward zero into an int (saturating; NaN gives 0).
int truncateToInt(double value);

}  // namespace script
