#pragma once
// A limit on how far one entry into the scripts may run: the main script, one resume of the
// stage coroutine, one behaviour function call. A count hook on the Lua state tallies the
// instructions of every thread of the state; past the budget the running function raises a
// Lua error that names the entry and carries a traceback, so a loop that never waits ends
// the game the way any script error does instead of hanging it. Once past, the error is
// raised again at every instruction until the entry ends, so a pcall inside the loop cannot
// swallow it.
#include <cstdint>

struct lua_State;

namespace script {

// Far beyond anything a stage does in a frame: about a third of a second of Lua at full
// speed in a release build.
inline constexpr std::int64_t kInstructionBudget = 50'000'000;

// Starts the budget of a new entry on L (the state or the thread about to run). `entry` names
// what runs, for the error: the stage function, the behaviour function, the main chunk.
void startBudget(lua_State* L, const char* entry);

// How many entries have started so far (on any state). Every entry into the scripts starts
// a budget, so while the count stands still no Lua code has run: the actor script step
// relies on that to know what VAR still holds from its last copy back.
std::uint64_t entryCount();

// The budget every later entry gets (tests lower it); returns the one it replaces.
std::int64_t setInstructionBudget(std::int64_t instructions);

}  // namespace script
