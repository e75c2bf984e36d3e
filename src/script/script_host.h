#pragma once
// The Lua host of one game: a state with the standard libraries, the API registered into
// it from above, the pack loader, `prequire` and `VAR`, the main script, and one stage
// thread on which the stage functions run as coroutines, one frame at a time.
// It knows nothing of the game: the GameTask registers the API and reads the results.
#include <functional>
#include <memory>
#include <string>

struct lua_State;

namespace script {

// The global table of an actor's 64 variables.
inline constexpr int kVarCount = 64;

// What waitFrames asks for besides a plain frame count.
inline constexpr int kWaitNoEnemy = -1;
inline constexpr int kWaitEnding = -2;

class Host {
 public:
  enum class Start { Ready, MainScriptMissing, MainScriptFailed };
  enum class Resume { Running, StageEnded, Failed };

  // Opens the state with the standard libraries; nothing is registered yet.
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  lua_State* state() const { return state_; }

  // The whole set-up in its order: the API (`registerApi` adds its globals), then
  // `__packloader`, the `prequire` chunk and `VAR`; then the main script s/qx.lua is loaded
  // through the file layer as the chunk "QX_MAIN" and run, and the stage thread is made.
  // A missing main script shows "s/qx.lua NotFound." captioned "VORTELAN"; a compile or run
  // error shows the Lua message captioned "VORTELAN Error". Either way the caller ends the
  // program.
  Start start(const std::function<void(Host&)>& registerApi);

  // Puts the function "stage%02d" of ((stage - 1) mod 18) + 1 on the stage thread. When the
  // scripts define no such function, the first resume fails with a message naming it.
  void startStage(int stage);
  bool stageStarted() const { return stageLoaded_; }

  // Resumes the stage coroutine. A single yielded or returned value becomes waitFrames
  // (truncated; not a number gives 0); any other count leaves it at 0. The stage ends on
  // the resume after its function returned. A run-time error is logged as "Lua Error:%s"
  // with its traceback, shown captioned "Vortelan Error", and the application is asked to
  // quit. Each resume has the instruction budget of instruction_budget.h: a stage that runs
  // past it without yielding fails the same way, its message naming the stage function.
  Resume resume(int& waitFrames);

  // The counting of waits, once per frame while the craft is alive and not hit and
  // waitFrames is not 0; a frame that counts does not resume, so a wait of n resumes n + 1
  // frames after the yield.
  static int countWait(int waitFrames, bool enemiesEmpty, bool endingOver);

  // Chunk loading helper shared with the pack loader: the file's text through the file
  // layer, or false when it cannot be loaded.
  static bool loadText(const std::string& path, std::string& text);

 private:
  void registerHostGlobals();
  // The run-time error path of the stage: logged (with the coroutine's traceback when
  // `traceStage`), shown, and the application asked to quit.
  Resume fail(const std::string& message, bool traceStage);

  lua_State* state_ = nullptr;
  lua_State* stage_ = nullptr;
  int stageRef_ = -2;  // LUA_NOREF: the registry keeps the thread alive
  bool stageLoaded_ = false;
  bool stageReturned_ = false;
  std::string stageName_;
};

// A state whose scripts raised the error that ends the program: the host and the actor
// script step mark it, and run nothing more in it.
void markFailed(lua_State* L);
bool hasFailed(lua_State* L);

// The name of a stage's function: "stage%02d" of ((stage - 1) mod 18) + 1.
std::string stageFunctionName(int stage);

}  // namespace script
