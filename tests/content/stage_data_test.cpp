// The shipped stage data: every map is a whole 128 x 35 map, and the main script, run the
// way the game runs it, defines the eighteen stage functions as coroutines that end.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cstdio>
#include <memory>
#include <string>

#include "content/support/shipped_pack.h"
#include "frontend/verification_table.h"
#include "formats/map.h"
#include "stagedata/map_source.h"

namespace {

TEST(StageData, EveryShippedMapIsWhole) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  for (const VerifiedFile& row : kVerificationTable) {
    const std::string name = row.name;
    if (name.rfind("map/", 0) != 0) continue;
    const pack::Entry* e = content_test::findEntry(*entries, name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_GE(e->bytes.size(), formats::map::kBytes) << name;
  }
}

// __packloader and prequire as the game defines them, reading the shipped pack; every other
// script function is a no-op that returns nothing, Wait yields its argument.
int packLoader(lua_State* L) {
  const auto* entries = content_test::shippedPack();
  const pack::Entry* e = entries ? content_test::findEntry(*entries, luaL_checkstring(L, 1)) : nullptr;
  if (e == nullptr) return luaL_error(L, "%s: not in the pack", lua_tostring(L, 1));
  lua_pushlstring(L, reinterpret_cast<const char*>(e->bytes.data()), e->bytes.size());
  return 1;
}
int wait(lua_State* L) { return lua_yield(L, lua_gettop(L) == 1 ? 1 : 0); }
int nothing(lua_State*) { return 0; }

int noGlobalFunction(lua_State* L) {
  // Unknown globals read as a no-op function, so a stage may call any API function.
  lua_pushcfunction(L, nothing);
  return 1;
}

TEST(StageData, MainScriptDefinesEighteenStagesThatEnd) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  const pack::Entry* main = content_test::findEntry(*entries, "s/qx.lua");
  ASSERT_NE(main, nullptr);

  std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
  lua_State* L = state.get();
  luaL_openlibs(L);
  lua_register(L, "__packloader", packLoader);
  lua_register(L, "Wait", wait);
  ASSERT_EQ(luaL_dostring(L, "function prequire(fname) assert(loadstring(__packloader(fname)))(); end"), 0);
  // Any other global that is read and not defined stands for a script API function.
  lua_newtable(L);
  lua_pushcfunction(L, noGlobalFunction);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, LUA_GLOBALSINDEX);

  const std::string text(main->bytes.begin(), main->bytes.end());
  ASSERT_EQ(luaL_loadbuffer(L, text.data(), text.size(), "QX_MAIN"), 0) << lua_tostring(L, -1);
  ASSERT_EQ(lua_pcall(L, 0, LUA_MULTRET, 0), 0) << lua_tostring(L, -1);

  for (int stage = 1; stage <= 18; ++stage) {
    char name[16];
    std::snprintf(name, sizeof name, "stage%02d", stage);
    lua_State* thread = lua_newthread(L);
    lua_pushstring(thread, name);
    lua_rawget(thread, LUA_GLOBALSINDEX);  // not through the stand-in for API functions
    ASSERT_EQ(lua_type(thread, -1), LUA_TFUNCTION) << name << " is not defined by a plain function";
    int resumes = 0, status = LUA_YIELD;
    while (status == LUA_YIELD && resumes < 100000) {
      status = lua_resume(thread, 0);
      lua_settop(thread, 0);
      ++resumes;
    }
    EXPECT_EQ(status, 0) << name << ": " << (status != 0 && lua_isstring(thread, -1) ? lua_tostring(thread, -1) : "");
    EXPECT_LT(resumes, 100000) << name << " never ends";
    lua_pop(L, 1);
  }
}

TEST(MapSource, CompilesRowsCellsAndHeights) {
  std::vector<std::uint8_t> map;
  std::string error;
  std::string source = "# a comment\n\nrow 3: 5 . 7@20";
  for (int i = 3; i < 35; ++i) source += " .";
  source += "   # trailing comment\nrow 126-127:";
  for (int i = 0; i < 35; ++i) source += " 0";
  ASSERT_TRUE(stagedata::compileMap(source + "\n", map, error)) << error;
  ASSERT_EQ(map.size(), 8960u);
  auto cell = [&](int row, int c) { return std::pair<int, int>(map[(row * 35 + c) * 2], map[(row * 35 + c) * 2 + 1]); };
  EXPECT_EQ(cell(3, 0), (std::pair<int, int>(5, 0)));
  EXPECT_EQ(cell(3, 1), (std::pair<int, int>(255, 0))) << "'.' names the empty entry 255";
  EXPECT_EQ(cell(3, 2), (std::pair<int, int>(7, 20)));
  EXPECT_EQ(cell(0, 0), (std::pair<int, int>(255, 0))) << "rows not given are empty";
  EXPECT_EQ(cell(126, 34), (std::pair<int, int>(0, 0)));
  EXPECT_EQ(cell(127, 17), (std::pair<int, int>(0, 0)));
}

TEST(MapSource, RejectsBadLinesNamingTheLine) {
  std::string dots;
  for (int i = 0; i < 35; ++i) dots += " .";
  const struct {
    std::string source;
    const char* why;
  } cases[] = {
      {"col 1:" + dots, "unknown keyword"},
      {"row 128:" + dots, "row out of range"},
      {"row 5" + dots, "missing colon"},
      {"row 9-3:" + dots, "reversed range"},
      {"row 1: . .", "too few cells"},
      {"row 1:" + dots + " .", "too many cells"},
      {"row 1: 256" + dots.substr(2), "frame out of range"},
      {"row 1: 4@300" + dots.substr(2), "height out of range"},
      {"row 1: x" + dots.substr(2), "not a number"},
      {"row 1:" + dots + "\nrow 0-1:" + dots, "row given twice"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> map;
    std::string error;
    EXPECT_FALSE(stagedata::compileMap(c.source, map, error)) << c.why;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << c.why << ": " << error;
    EXPECT_TRUE(map.empty()) << c.why;
  }
}

}  // namespace
