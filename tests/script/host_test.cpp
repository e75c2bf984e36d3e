// The script host: set-up and its failures, the stage thread's waits and ends, run-time
// errors, the pack loader and the typed adapters.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/app.h"
#include "script/api_adapters.h"
#include "script/instruction_budget.h"
#include "script/script_host.h"
#include "common/data_root_engine.h"

namespace {

using script::Host;
using testsupport::DataRootEngine;

// Hands the wait to the host as the yielded number. Anything but exactly one numeric argument
// waits 0. A fraction is passed on as it is and cut off by the host, and lua_isnumber also accepts
// a string that reads as a number.
int luaWait(lua_State* L) {
  lua_pushnumber(L, lua_gettop(L) == 1 && lua_isnumber(L, 1) ? lua_tonumber(L, 1) : 0);
  return lua_yield(L, 1);
}

// Reads a global and leaves the Lua stack as it was. A global that is missing or not a number
// reads as 0, so expect a value other than 0.
int globalNumber(Host& host, const char* name) {
  lua_getglobal(host.state(), name);
  const int value = static_cast<int>(lua_tonumber(host.state(), -1));
  lua_pop(host.state(), 1);
  return value;
}

void registerTestApi(Host& host) { script::addDirect(host, "Wait", luaWait); }

// Runs the stage as the game does, frame by frame (a frame either counts the wait down or
// resumes), until it ends or fails, and returns the
// frame (counted from 1) on which the stage ended.
int framesUntilStageEnds(Host& host, int stage, int limit = 1000) {
  // Starting at 0 makes frame 1 resume the stage at once. The result is the frame of the end, its
  // negative when the stage failed, or 0 when the limit was reached first.
  int waitFrames = 0;
  host.startStage(stage);
  for (int frame = 1; frame <= limit; ++frame) {
    if (waitFrames != 0) {
      // A frame that counts does not resume, even when it reaches 0, so a wait of n takes n + 1
      // frames.
      waitFrames = Host::countWait(waitFrames, true, true);
    } else {
      // Set before the resume so that the script can note the frame on which it is running.
      lua_pushnumber(host.state(), frame);
      lua_setglobal(host.state(), "frame");
      // resume() puts the stage's next wait into waitFrames, which steers the following frames.
      const Host::Resume result = host.resume(waitFrames);
      if (result == Host::Resume::StageEnded) return frame;
      if (result == Host::Resume::Failed) return -frame;
    }
  }
  return 0;
}

class HostTest : public DataRootEngine {
 protected:
  // A main script that defines stage01 with the given body.
  void withStage(const std::string& body) {
    writeFile("s/qx.lua", "function stage01()\n" + body + "\nend\n");
    startEngine();
  }
  // Compares whole lines; part of a line does not count.
  bool logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }
};

// 18 is the last name before the wrap: 19 and 37 are one and two rounds past stage 1, and 36 is
// stage 18 again.
TEST(StageNames, NumbersWrapEveryEighteenStages) {
  const std::pair<int, const char*> cases[] = {{1, "stage01"}, {16, "stage16"}, {18, "stage18"},
                                               {19, "stage01"}, {36, "stage18"}, {37, "stage01"}};
  for (const auto& [stage, name] : cases) EXPECT_EQ(script::stageFunctionName(stage), name) << stage;
}

TEST(CountWait, EachKindOfWait) {
  EXPECT_EQ(Host::countWait(5, false, false), 4);
  // A wait of -1 ends on the first flag and -2 on the second. Each is also tried with just the
  // other flag set, which must leave it unchanged.
  EXPECT_EQ(Host::countWait(-1, false, true), -1);
  EXPECT_EQ(Host::countWait(-1, true, false), 0);
  EXPECT_EQ(Host::countWait(-2, true, false), -2);
  EXPECT_EQ(Host::countWait(-2, false, true), 0);
  // Other negative waits count on away from 0 and stop at the lowest int instead of wrapping.
  EXPECT_EQ(Host::countWait(-3, true, true), -4);
  EXPECT_EQ(Host::countWait(std::numeric_limits<int>::min(), true, true), std::numeric_limits<int>::min());
  EXPECT_EQ(Host::countWait(std::numeric_limits<int>::max(), true, true), std::numeric_limits<int>::max() - 1);
}

// A lower instruction budget for one test, so that a runaway script is caught quickly.
class SmallBudget {
 public:
  // Setting a budget returns the one before it. The destructor puts that back even when a failed
  // ASSERT leaves the test early, so later tests are not affected.
  explicit SmallBudget(std::int64_t instructions) : previous_(script::setInstructionBudget(instructions)) {}
  ~SmallBudget() { script::setInstructionBudget(previous_); }

 private:
  std::int64_t previous_;
};

// The frame on which the statement after the wait runs, for a wait made on frame 1.
TEST_F(HostTest, WaitsResumeAfterTheirCountPlusOne) {
  withStage(
      "resumed = {}\n"
      "Wait(0) resumed[1] = frame\n"
      "coroutine.yield() resumed[2] = frame\n"
      "Wait(1) resumed[3] = frame\n"
      "Wait(2.9) resumed[4] = frame\n"
      "Wait() resumed[5] = frame\n"
      "Wait('x') resumed[6] = frame");
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  framesUntilStageEnds(host, 1, 100);
  // Wait(0) on frame 1 resumes on 2, and the bare yield counts as 0 and resumes on 3. Wait(1) then
  // takes frame 4 and resumes on 5. Wait(2.9) is cut to 2, takes frames 6 and 7 and resumes on 8.
  // The last two have no usable number and take one frame each.
  const int expected[] = {2, 3, 5, 8, 9, 10};
  lua_State* L = host.state();
  lua_getglobal(L, "resumed");
  for (int i = 0; i < 6; ++i) {
    // Index -1 is the table in every round because the value read is popped again.
    lua_rawgeti(L, -1, i + 1);
    EXPECT_EQ(lua_tonumber(L, -1), expected[i]) << "wait " << i + 1;
    lua_pop(L, 1);
  }
}

TEST_F(HostTest, AReturnedNumberIsAWaitBeforeTheStageEnds) {
  // Frames 2 to 5 count down the 4 and the function returns on 6. Frames 7 to 36 count down the
  // 30, and the resume on 37 reports the end.
  withStage("Wait(4) return 30");
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  // Returns on frame 6; the stage ends 31 frames later.
  EXPECT_EQ(framesUntilStageEnds(host, 1), 6 + 31);
}

TEST_F(HostTest, AStageThatNeverYieldsEndsOnTheNextFrame) {
  withStage("x = 1");
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  // The function finishes on frame 1 without a value, which acts as a wait of 0; the next resume
  // reports the end.
  EXPECT_EQ(framesUntilStageEnds(host, 1), 2);
  // The thread is ready for the next stage.
  EXPECT_FALSE(host.stageStarted());
  // Stage 19 wraps to stage01, so the same function runs again on the same host.
  EXPECT_EQ(framesUntilStageEnds(host, 19), 2);
}

TEST_F(HostTest, ARuntimeErrorInAStageIsLoggedShownAndQuits) {
  // The stage is loaded from a second file so that the error can be traced to that file's name
  // rather than the main script's.
  writeFile("s/qx.lua", "prequire('s/st01.lua')\n");
  writeFile("s/st01.lua", "function stage01()\n  Wait(0)\n  local t = nil\n  return t.x\nend\n");
  startEngine();
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  // Wait(0) moves the faulty line to frame 2, and the minus sign stands for a failure.
  EXPECT_EQ(framesUntilStageEnds(host, 1), -2);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Vortelan Error");
  // The chunk is named after its file, so the author reads where it failed.
  EXPECT_EQ(boxes_[0].text.rfind("s/st01.lua:4:", 0), 0u) << boxes_[0].text;
  // The log must hold the text of the box as a line of its own and also a traceback.
  bool logged = false, traced = false;
  for (const auto& line : log_) {
    if (line == "Lua Error:" + boxes_[0].text) logged = true;
    if (line.find("stack traceback:") != std::string::npos) traced = true;
  }
  EXPECT_TRUE(logged);
  EXPECT_TRUE(traced);
  EXPECT_TRUE(engine::app::quitRequested());
}

TEST_F(HostTest, AStageFunctionThatIsNotDefinedIsNamed) {
  writeFile("s/qx.lua", "function stage01() end\nstage02 = 5\n");
  startEngine();
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  // Stage 3 is missing altogether and stage 2 is a number. Both fail on the first resume, and the
  // second call shows that the host can still start a stage after a failure.
  EXPECT_EQ(framesUntilStageEnds(host, 3), -1);
  EXPECT_EQ(framesUntilStageEnds(host, 2), -1);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].caption, "Vortelan Error");
  EXPECT_EQ(boxes_[0].text, "'stage03' is not defined: attempt to call a nil value");
  EXPECT_EQ(boxes_[1].text, "'stage02' is not defined: attempt to call a number value");
  EXPECT_TRUE(logged("Lua Error:'stage03' is not defined: attempt to call a nil value"));
  EXPECT_TRUE(engine::app::quitRequested());
}

// Loops that never yield, also ones that catch the error inside, and one inside a
// coroutine of the script's own: each ends as a script error naming the stage function,
// with a traceback in the log.
TEST_F(HostTest, AStageThatNeverYieldsRunsOutOfInstructions) {
  const char* bodies[] = {
      "while true do end",
      "Wait(0) local n = 0 while true do n = n + 1 end",
      "while true do pcall(function() while true do end end) end",
      "local spin = coroutine.wrap(function() while true do end end) spin()",
      "while true do local ok = coroutine.resume(coroutine.create(function() while true do end end)) end",
  };
  // Must stay in step with the 200000 in the message checked below.
  SmallBudget budget(200'000);
  // The engine is started once, on an empty script. Each round then rewrites the file, and a new
  // host reads it.
  writeFile("s/qx.lua", "");
  startEngine();
  for (const char* body : bodies) {
    writeFile("s/qx.lua", std::string("function stage01()\n") + body + "\nend\n");
    // Cleared so that the single box and the log line below belong to this body.
    boxes_.clear();
    log_.clear();
    Host host;
    ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
    // Any negative frame will do: the body with Wait(0) fails on frame 2, the others on frame 1.
    EXPECT_LT(framesUntilStageEnds(host, 1, 5), 0) << body;
    ASSERT_EQ(boxes_.size(), 1u) << body;
    EXPECT_EQ(boxes_[0].caption, "Vortelan Error");
    const std::string& text = boxes_[0].text;
    EXPECT_NE(text.find("'stage01' ran past 200000 Lua instructions"), std::string::npos) << text;
    EXPECT_NE(text.find("stack traceback:"), std::string::npos) << text;
    EXPECT_NE(text.find("QX_MAIN"), std::string::npos) << text;  // where the loop is
    EXPECT_TRUE(logged("Lua Error:" + text)) << body;
  }
}

// The budget is per resume: a stage that spends most of it in every frame runs on.
TEST_F(HostTest, TheBudgetStartsAgainAtEveryResume) {
  SmallBudget budget(200'000);
  // Five rounds of 40000 iterations take at least 200000 instructions together, so a budget shared
  // by all resumes would run out. Each round alone stays below it.
  withStage("for frame = 1, 5 do for i = 1, 40000 do end Wait(0) end");
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  // Rounds 1 to 5 run on frames 1 to 5, the loop ends and the function returns on frame 6, and
  // frame 7 reports the end.
  EXPECT_EQ(framesUntilStageEnds(host, 1), 7);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(HostTest, AMainScriptThatNeverEndsRunsOutOfInstructions) {
  SmallBudget budget(200'000);
  writeFile("s/qx.lua", "x = 0\nwhile true do x = x + 1 end\n");
  startEngine();
  Host host;
  EXPECT_EQ(host.start(registerTestApi), Host::Start::MainScriptFailed);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "VORTELAN Error");
  EXPECT_EQ(boxes_[0].text.rfind("[string \"QX_MAIN\"]:2: 'QX_MAIN' ran past 200000 Lua instructions", 0), 0u)
      << boxes_[0].text;
}

TEST_F(HostTest, MainScriptFailures) {
  struct Case {
    const char* script;  // null: no file at all
    Host::Start result;
    const char* caption;
    const char* textStart;
  };
  // The first case has no file and the second does not compile. The third fails while running, and
  // the last fails inside a loader call, where the message names the file that was asked for.
  const Case cases[] = {
      {nullptr, Host::Start::MainScriptMissing, "VORTELAN", "s/qx.lua NotFound."},
      {"function (", Host::Start::MainScriptFailed, "VORTELAN Error", "[string \"QX_MAIN\"]:1:"},
      {"error('boom')", Host::Start::MainScriptFailed, "VORTELAN Error", "[string \"QX_MAIN\"]:1: boom"},
      {"prequire('s/none.lua')", Host::Start::MainScriptFailed, "VORTELAN Error", "s/none.lua NotFound."},
  };
  bool first = true;
  for (const auto& c : cases) {
    std::error_code ignored;
    // Lets the null case run without a file. The overload with an error code does not throw.
    std::filesystem::remove(root_ / "s/qx.lua", ignored);
    if (c.script) writeFile("s/qx.lua", c.script);
    // The engine is started once, after the first case has set up its files; later cases change
    // the files under the running engine.
    if (first) startEngine();
    first = false;
    boxes_.clear();
    Host host;
    EXPECT_EQ(host.start(registerTestApi), c.result) << (c.script ? c.script : "no file");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, c.caption);
    EXPECT_NE(boxes_[0].text.find(c.textStart), std::string::npos) << boxes_[0].text;
  }
}

TEST_F(HostTest, PackLoaderArgumentsAndText) {
  writeFile("s/qx.lua", "");
  // The length is needed because a plain literal would end at the zero byte. 12 characters, the
  // zero, 7 more characters and the literal's own terminator make 21.
  writeFile("s/inc.lua", std::string("included = 7\0ignored", 21));
  startEngine();
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  lua_State* L = host.state();
  // No argument, one too many, and one of the wrong type.
  const char* bad[] = {"return __packloader()", "return __packloader('a', 'b')", "return __packloader({})"};
  for (const char* chunk : bad) {
    ASSERT_NE(luaL_dostring(L, chunk), 0) << chunk;
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("'__packloader':不正な引数です"), std::string::npos) << chunk;
    // Drops the error message so that the next chunk starts with an empty stack.
    lua_settop(L, 0);
  }
  // The text stops at the first zero byte.
  ASSERT_EQ(luaL_dostring(L, "return __packloader('s/inc.lua')"), 0);
  EXPECT_STREQ(lua_tostring(L, -1), "included = 7");
  lua_settop(L, 0);
  // Loading through prequire must also run the text, so its global is visible afterwards.
  ASSERT_EQ(luaL_dostring(L, "prequire('s/inc.lua')"), 0);
  EXPECT_EQ(globalNumber(host, "included"), 7);
}

TEST_F(HostTest, VarAndTheGlobalsComeInTheirOrder) {
  // The main script itself notes the types, which shows that these names, the test's own Wait
  // among them, are there before it runs.
  writeFile("s/qx.lua", "seen = { type(VAR), type(prequire), type(__packloader), type(Wait) }\n");
  startEngine();
  Host host;
  ASSERT_EQ(host.start(registerTestApi), Host::Start::Ready);
  ASSERT_EQ(luaL_dostring(host.state(), "return table.concat(seen, ',')"), 0);
  EXPECT_STREQ(lua_tostring(host.state(), -1), "table,function,function,function");
}

TEST_F(HostTest, EachHostStartsFresh) {
  writeFile("s/qx.lua", "if leftOver then error('state kept') end leftOver = true\n");
  startEngine();
  // The host is destroyed at the end of each round. Were the Lua state shared, the second round
  // would find leftOver set and fail.
  for (int game = 0; game < 2; ++game) {
    Host host;
    EXPECT_EQ(host.start(registerTestApi), Host::Start::Ready) << game;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(HostTest, TypedAdaptersCheckTheirOneArgument) {
  writeFile("s/qx.lua", "");
  startEngine();
  int intValue = 0;
  bool boolValue = false;
  double numberValue = 0;
  int voidCalls = 0;
  Host host;
  // The functions write to the locals above by reference; these are declared before the host and
  // so outlive it.
  ASSERT_EQ(host.start([&](Host& h) {
              script::addVoid(h, "Void", [&] { ++voidCalls; });
              script::addIntResult(h, "IntResult", [] { return 42; });
              script::addBoolOfInt(h, "IsSeven", [](int v) { return v == 7; });
              script::addFloatResult(h, "FloatResult", [] { return 0.5f; });
              script::addIntArgument(h, "SetInt", [&](int v) { intValue = v; });
              script::addBoolArgument(h, "SetBool", [&](bool v) { boolValue = v; });
              script::addNumberArgument(h, "SetNumber", [&](double v) { numberValue = v; });
            }),
            Host::Start::Ready);
  lua_State* L = host.state();
  // Surplus arguments are ignored. -2.9 is cut towards zero and gives -2, where rounding down
  // would give -3.
  ASSERT_EQ(luaL_dostring(L, "Void(1, 2) SetInt(-2.9, 'extra') SetBool(true) SetNumber(2.25)"), 0);
  EXPECT_EQ(voidCalls, 1);
  EXPECT_EQ(intValue, -2);
  EXPECT_TRUE(boolValue);
  EXPECT_EQ(numberValue, 2.25);
  // 7.5 is cut to 7 before the comparison, so IsSeven answers true.
  ASSERT_EQ(luaL_dostring(L, "return IntResult(), IsSeven(7.5), FloatResult()"), 0);
  EXPECT_EQ(lua_tonumber(L, 1), 42);
  EXPECT_TRUE(lua_toboolean(L, 2));
  // 0.5 is exact in both float and double, so a plain comparison holds.
  EXPECT_EQ(lua_tonumber(L, 3), 0.5);
  lua_settop(L, 0);
  // Nothing is converted to fit: a bool argument refuses the number 1, and a number argument
  // refuses text that is no number, a missing value and nil.
  for (const char* chunk : {"SetBool(1)", "SetInt('x')", "SetNumber()", "IsSeven(nil)"}) {
    ASSERT_NE(luaL_dostring(L, chunk), 0) << chunk;
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("bad argument #1"), std::string::npos) << lua_tostring(L, -1);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("(bad argument)"), std::string::npos) << lua_tostring(L, -1);
    lua_settop(L, 0);
  }
}

}  // namespace
