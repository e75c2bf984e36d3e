// A game started by the harness: the dump's game section and the first actor id of a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "game/support/game_fixture.h"

namespace {

class HarnessGame : public gametest::GameFixture {};

TEST_F(HarnessGame, TheDumpShowsTheRunningGame) {
  writeGameData("function stage01() Wait(5) end\n");
  const std::string dump = (root_ / "dump.json").string();
  const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + root_.string() +
                              "' --start 4,1,0 --frames 3 --dump '" + dump + "' --dump-at 1,3 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dump);
  std::string first, third;
  std::getline(in, first);
  std::getline(in, third);
  // The craft is the first actor of the run (the fixture's maps are empty).
  EXPECT_NE(first.find("\"game\":{\"frameCounter\":1,\"waitFrames\":5,\"stageStarted\":true"), std::string::npos)
      << first;
  EXPECT_NE(first.find("\"player\":{\"id\":1,\"x\":0,\"y\":14,\"z\":4,"), std::string::npos) << first;
  EXPECT_NE(third.find("\"frameCounter\":3,\"waitFrames\":3,"), std::string::npos) << third;
  EXPECT_NE(third.find("\"counts\":{\"groundObjects\":0,"), std::string::npos) << third;
}

}  // namespace
