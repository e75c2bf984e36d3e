// The script API from fixture scripts: wrong counts, types, NaN, huge numbers and stale
// ids give their message or nothing; ids, VAR, the currentActor rule and the results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstdio>

extern "C" {
#include <lua.h>
}

#include "actors/actor_registry.h"
#include "actors/enemy.h"
#include "actors/missile.h"
#include "actors/player_craft.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "game/game_task.h"
#include "game/support/game_fixture.h"
#include "game/support/play_helpers.h"

namespace {

using gametest::GameFixture;
using gametest::globalNumber;
using gametest::globalString;

// Runs `body` inside the stage function and keeps the error text of `call` in a global.
std::string probe(const std::string& setup, const std::string& calls) {
  return "function try(name, f) local ok, e = pcall(f) if ok then e = 'ok' end _G[name] = e end\n" + setup +
         "\nfunction stage01()\n" + calls + "\nWait(100000) end\n";
}

// The global that keeps the result of case i.
std::string key(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "r%d", i);
  return name;
}

std::string tryCall(int i, const char* call) {
  std::string line = "try('";
  line += key(i);
  line += "', function() ";
  line += call;
  line += " end)\n";
  return line;
}

class ScriptApi : public GameFixture {
 protected:
  lua_State* L() { return game()->luaState(); }
};

TEST_F(ScriptApi, WrongArgumentsGiveTheirMessage) {
  struct Case {
    const char* call;
    const char* message;  // "ok" when the call must do nothing and raise nothing
  };
  const Case cases[] = {
      {"Enemy()", "'Enemy':不正な引数です"},
      {"Enemy(0, 0, 0)", "'Enemy':不正な引数です"},
      {"Enemy(0, {}, 0, 0)", "'Enemy':不正な引数です"},
      {"Enemy(0, 0, 'x', 0)", "'Enemy':不正な引数です"},
      {"Enemy(0, 0, 0, 0, 0, 0)", "'Enemy':不正な引数です"},
      {"Enemy(0, 0, 0, 0, nil)", "'Enemy':不正な引数です"},
      {"GetPos(1, 2)", "'GetPos':不正な引数です"},
      {"GetPos('a')", "'GetPos':不正な引数です"},
      {"GetPos(-1)", "'GetPos':指定オブジェクトは存在しません"},
      {"GetPos(1e300)", "'GetPos':指定オブジェクトは存在しません"},
      {"GetPos(0/0)", "'GetPos':指定オブジェクトは存在しません"},
      {"GetVec(stale)", "'GetVec':指定オブジェクトは存在しません"},
      {"GetVec(true)", "'GetVec':不正な引数です"},
      {"SetPos(1, 2)", "'SetPos':不正な引数です"},
      {"SetPos(stale, 1, 2, 3)", "'SetPos':指定オブジェクトは存在しません"},
      {"SetVec(nil, 1, 2, 3)", "'SetVec':不正な引数です"},
      {"SetVec(stale, 1, 2, 3)", "'SetVec':指定オブジェクトは存在しません"},
      {"SetLife()", "ok"},
      {"SetLife(stale, 5)", "ok"},
      {"ChangeEnFace()", "'ChangeEnFace':不正な引数です"},
      {"ChangeEnFace(stale, 1)", "'ChangeEnFace':指定オブジェクトは存在しません"},
      {"ChangeFace(1, 2, 3)", "'ChangeFace':不正な引数です"},
      {"ChangeFace(0, 5)", "'ChangeFace':指定オブジェクトは存在しません"},
      {"ChangeFace(iPlayer(), 110)", "'ChangeFace':指定パターンは存在しません"},
      {"ChangeFace(iPlayer(), -1)", "'ChangeFace':指定パターンは存在しません"},
      {"ChangeFace(iPlayer(), 1e12)", "'ChangeFace':指定パターンは存在しません"},
      {"Getv()", "'Getv':不正な引数です"},
      {"Getv(iPlayer(), 64)", "'Getv':不正な引数です"},
      {"Getv(iPlayer(), -1)", "'Getv':不正な引数です"},
      {"Getv(stale, 3)", "'Getv':指定オブジェクトは存在しません"},
      {"Setv(iPlayer(), 64, 1)", "'Setv':不正な引数です"},
      {"Setv(iPlayer(), -0.5, 1)", "ok"},  // truncates to 0
      {"Setv(iPlayer(), 1e10, 1)", "'Setv':不正な引数です"},
      {"Setv(stale, 1, 1)", "'Setv':指定オブジェクトは存在しません"},
      {"Fire(1, 2, 3) FireNoSeek('x') LockOn({})", "ok"},
      {"ReloadWeapon() ReloadWeapon('x') TakePlayerControl(1) ReleasePlayerControl(1)", "ok"},
      {"ChangeMap() ChangeMap(5) SE(-1) SE(128) SE(1e20) Cutin(3) Cutin(-1)", "ok"},
      {"Unlock(-1e300) WhiteOut(0/0) ClearMap(7) BGM(-5)", "ok"},
  };
  std::string calls = "stale = Enemy(0, 1, 0, 0, 500) Wait(1)\n";  // removed by its first update
  int i = 0;
  for (const Case& c : cases) calls += tryCall(i++, c.call);
  writeGameData(probe("", calls));
  startGame();
  frames(3);
  ASSERT_TRUE(boxes_.empty());
  i = 0;
  for (const Case& c : cases) {
    const std::string result = globalString(L(), key(i++).c_str());
    // Lua puts the caller's position in front of the message.
    if (std::string(c.message) == "ok") {
      EXPECT_EQ(result, "ok") << c.call;
    } else {
      EXPECT_NE(result.find(c.message), std::string::npos) << c.call << " gave " << result;
    }
  }
  EXPECT_EQ(game()->player->vars[63], 0.0f);  // no bad index wrote near the variables
}

TEST_F(ScriptApi, TypedFunctionsGiveTheAdapterError) {
  const char* calls[] = {"BoostEnable(1)", "BGHit()", "BGXScroll('x')", "SetBGSpeed(nil)", "IsAlive({})",
                         "Unlock(true)", "SE()", "WhiteOut('a')", "Cutin(nil)"};
  std::string body;
  int i = 0;
  for (const char* c : calls) body += tryCall(i++, c);
  writeGameData(probe("", body));
  startGame();
  frames(1);
  i = 0;
  for (const char* c : calls) {
    const std::string result = globalString(L(), key(i++).c_str());
    EXPECT_NE(result.find("bad argument #1"), std::string::npos) << c << " gave " << result;
  }
}

TEST_F(ScriptApi, EnemyIdsPositionsAndResults) {
  resourceBank().settings.difficulty = 3;
  writeGameData(probe("", R"(
    id = Enemy(3, 0, 1.5, -2)
    x, y, z = GetPos(id)
    alive = IsAlive(id)
    dead = IsAlive(-1)
    named = Enemy(-26, 'nobody', 0, 0, 100)
    Unlock(33)
    base = BaseRank()
    player = iPlayer()
    ResetWDT() Wait(59) wdt = ReadWDT()
  )"));
  startGame();
  resourceBank().play.rank = 0.5f;
  resourceBank().play.baseRank = 0.55f;
  frames(1);
  const int id = static_cast<int>(globalNumber(L(), "id"));
  EXPECT_EQ(globalNumber(L(), "x"), 1.5);
  EXPECT_EQ(globalNumber(L(), "y"), 12.0);
  EXPECT_EQ(globalNumber(L(), "z"), 200.0);
  lua_getglobal(L(), "alive");
  EXPECT_TRUE(lua_toboolean(L(), -1));
  lua_pop(L(), 1);
  auto* enemy = dynamic_cast<Enemy*>(lookupActor(id));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->frame, resourceBank().characterFrames[22]);
  auto* named = dynamic_cast<Enemy*>(lookupActor(static_cast<int>(globalNumber(L(), "named"))));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->frame, resourceBank().characterFrames[26]);  // a negative face names the entry
  EXPECT_EQ(named->behaviour, -1);
  EXPECT_STREQ(named->scriptName, "nobody");
  EXPECT_EQ(resourceBank().play.newUnlocks & 2u, 2u);
  EXPECT_EQ(globalNumber(L(), "base"), 3.0);
  EXPECT_EQ(globalNumber(L(), "player"), game()->player->id);
  frames(60);
  EXPECT_EQ(globalNumber(L(), "wdt"), 60.0);
  resourceBank().settings.difficulty = 1;
}

TEST_F(ScriptApi, FacesTheTableDoesNotListLeaveAnEnemyWithoutAFrame) {
  // A face outside the table, or an empty entry, leaves the new enemy frameless: it is
  // never drawn or sized, takes shots and missiles like a point, and dies without a frame.
  writeGameData(probe("", "a = Enemy(4, 1, 0, 0, 20) b = Enemy(-200, 1, 0, 0, 20) c = Enemy(-1e9, 1, 0, 0, 20)"));
  startGame();
  frames(1);
  for (const char* name : {"a", "b", "c"}) {
    auto* e = dynamic_cast<Enemy*>(lookupActor(static_cast<int>(globalNumber(L(), name))));
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->frame, nullptr) << name;
    EXPECT_EQ(e->enemyFrameTimer, 0) << name;
  }
  frames(5, true);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ScriptApi, VarReachesTheActorAndSetvOnItselfIsOverwritten) {
  writeGameData(probe(R"(
    function behave()
      VAR[5] = VAR[5] + 1
      Setv(6, 99)            -- overwritten by the copy-back of VAR[6]
      seenOwn = Getv(5)      -- the actor's vars still hold the value before the step
      Setv(other, 2, 7)      -- another actor's variables change at once
      x, y, z = GetPos()     -- the currentActor is this enemy
      FireNoSeek()           -- an enemy fires
    end
    function craft() FireNoSeek() Fire() LockOn() cx, cy = GetPos() end)",
                     "other = Enemy(0, 1, 0, 0, 100) me = Enemy(0, 'behave', 2, 0, 100) TakePlayerControl('craft')"));
  startGame();
  frames(3);
  auto* me = dynamic_cast<Enemy*>(lookupActor(static_cast<int>(globalNumber(L(), "me"))));
  auto* other = dynamic_cast<Enemy*>(lookupActor(static_cast<int>(globalNumber(L(), "other"))));
  ASSERT_NE(me, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(me->vars[5], 2.0f);  // two steps ran
  EXPECT_EQ(me->vars[6], 0.0f);
  EXPECT_EQ(globalNumber(L(), "seenOwn"), 1.0);
  EXPECT_EQ(other->vars[2], 7.0f);
  EXPECT_EQ(globalNumber(L(), "x"), 2.0);
  // The craft runs its function in the rectangle's coordinates, and its FireNoSeek, Fire
  // and LockOn do nothing; the enemy's aimed shots are the only shots.
  EXPECT_NEAR(globalNumber(L(), "cy"), 0.0, 1e-6);
  int plain = 0;
  for (Actor* a : game()->enemyShots) plain += !static_cast<Missile*>(a)->seeking;
  EXPECT_EQ(plain, static_cast<int>(game()->enemyShots.size()));
  EXPECT_GE(plain, 1);
}

TEST_F(ScriptApi, ReloadWeaponReturnsTheFramesOfTheAdjustedCount) {
  struct Case {
    int setting;
    double frames;
  };
  for (const Case& c : {Case{0, 150}, Case{1, 100}, Case{3, 25}}) {
    resourceBank().settings.missileReload = c.setting;
    writeGameData(probe("", "n = ReloadWeapon(20)"));
    startGame();
    resourceBank().play.missiles = 90;
    frames(1);
    EXPECT_EQ(globalNumber(L(), "n"), c.frames) << c.setting;
    EXPECT_NE(taskList().reloadBanner, nullptr);
    taskList().destroyAll();
  }
  resourceBank().settings.missileReload = 1;
}

TEST_F(ScriptApi, DeleteAllEnemyFromABehaviourFunctionLeavesNothingDangling) {
  writeGameData(probe("function wipe() DeleteAllEnemy() Enemy(0, 1, 0, 0, 50) GetPos() end",
                      "for i = 1, 4 do Enemy(0, 1, i, 0, 100) end Enemy(0, 'wipe', 0, 0, 100) "
                      "for i = 1, 4 do Enemy(0, 1, -i, 0, 100) end"));
  startGame();
  frames(1);
  EXPECT_EQ(game()->enemies.size(), 9u);
  frames(1);
  // The caller left at the end of its own update; the one it made stays.
  EXPECT_EQ(game()->enemies.size(), 1u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ScriptApi, WaitInsideABehaviourFunctionIsALuaError) {
  writeGameData(probe("function waits() Wait(5) end", "Enemy(0, 'waits', 0, 0, 100)"));
  startGame();
  frames(2);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Vortelan Error");
  EXPECT_NE(boxes_[0].text.find("yield"), std::string::npos) << boxes_[0].text;
  EXPECT_TRUE(engine::app::quitRequested());
}

// Numbers no int holds (NaN, infinities, values past the int range) reach every function
// that takes a count, an id, an index, a face, a slot or a bit: each is clamped to the
// nearest int (NaN to 0), then treated as that int, with nothing undefined on the way.
TEST_F(ScriptApi, NumbersNoIntHoldsAreClampedEverywhere) {
  struct Case {
    const char* call;
    const char* result;  // tostring of what the call returns, or the start of its error
  };
  const Case cases[] = {
      {"return IsAlive(1/0)", "false"},
      {"return IsAlive(-1/0)", "false"},
      {"return IsAlive(0/0)", "false"},
      {"return GetPos(-1/0)", "'GetPos':指定オブジェクトは存在しません"},
      {"return SetVec(1/0, 1, 2, 3)", "'SetVec':指定オブジェクトは存在しません"},
      {"return IsAlive(Enemy(1/0, 1/0, 0, 0, 100))", "true"},
      {"return IsAlive(Enemy(-1/0, 0/0, 0, 0, 100))", "true"},
      {"return IsAlive(Enemy(-2147483649, -1e300, 0, 0, 100))", "true"},
      {"local e = Enemy(0, 0, 0, 0, 100) ChangeEnFace(e, -1/0) ChangeEnFace(e, 0/0) ChangeEnFace(e, 1e300) "
       "ChangeEnFace(e, -2147483648) return IsAlive(e)",
       "true"},
      {"return ChangeFace(iPlayer(), -1/0)", "'ChangeFace':指定パターンは存在しません"},
      {"return ChangeFace(iPlayer(), 1/0)", "'ChangeFace':指定パターンは存在しません"},
      {"return Getv(iPlayer(), 1/0)", "'Getv':不正な引数です"},
      {"return Getv(iPlayer(), 0/0)", "'Getv':不正な引数です"},
      {"return Setv(iPlayer(), -1/0, 1)", "'Setv':不正な引数です"},
      {"return ReloadWeapon(1/0)", "5000000"},  // the banner's most, a million units
      {"return ReloadWeapon(-1/0)", "0"},
      {"return ReloadWeapon(0/0)", "0"},
      {"SE(1/0) SE(-1/0) SE(0/0) Cutin(1/0) Cutin(-1/0) ClearMap(1/0) ClearMap(-1/0) BGM(1/0) BGM(-1/0) "
       "return 'done'",
       "done"},
      {"Unlock(1/0) Unlock(-1/0) Unlock(0/0) Unlock(-2147483649) return 'done'", "done"},
      {"WhiteOut(1/0) return 'done'", "done"},
  };
  std::string calls = "function value(name, f) local ok, v = pcall(f) _G[name] = tostring(v) end\n";
  int i = 0;
  for (const Case& c : cases) calls += "value('" + key(i++) + "', function() " + c.call + " end)\n";
  writeGameData(probe("", calls));
  startGame();
  frames(2, true);
  EXPECT_TRUE(boxes_.empty());
  i = 0;
  for (const Case& c : cases) {
    const std::string result = globalString(L(), key(i++).c_str());
    EXPECT_NE(result.find(c.result), std::string::npos) << c.call << " gave " << result;
  }
  // 1/0 is the largest int (bit 31 of 32); -1/0 and below the range the smallest, NaN 0 (bit 0).
  EXPECT_EQ(resourceBank().play.newUnlocks & ((1u << 31) | 1u), (1u << 31) | 1u);
  EXPECT_EQ(game()->whiteOut, 255);  // the largest int's low byte
  taskList().destroyAll();

  // A wait is the nearest int: past the top a very long one; below the bottom, like any
  // other negative count, one that counts on away from 0 and never ends, without wrapping.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Wait {
    const char* count;
    int afterThreeFrames;  // waitFrames: yielded on frame 1, counted on frames 2 and 3
  };
  const Wait waits[] = {
      {"-1/0", kMin},       {"-1e300", kMin},  {"-2147483648", kMin}, {"-2147483649", kMin},
      {"-2147483647", kMin}, {"1/0", kMax - 2}, {"1e300", kMax - 2},    {"2147483648", kMax - 2},
      {"-5.5", -7},          {"0/0", 99999},  // NaN waits 0 frames: the next Wait runs on frame 2
  };
  for (const Wait& w : waits) {
    writeGameData(std::string("function stage01() Wait(") + w.count + ") Wait(100000) end\n");
    startGame();
    frames(3);
    ASSERT_NE(game(), nullptr) << w.count;
    EXPECT_EQ(game()->waitFrames, w.afterThreeFrames) << w.count;
    frames(2);
    if (w.afterThreeFrames == kMin) {
      EXPECT_EQ(game()->waitFrames, kMin) << w.count;
    }
    taskList().destroyAll();
  }
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
