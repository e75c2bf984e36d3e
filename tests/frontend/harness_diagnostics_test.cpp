// The diagnostics menu through the vortelan-headless program and its stand-in board: opened
// by the service button from the title and from play, left through EXIT back to the title and
// its music, the lamp commands of the output test, the game settings kept in memory, and a
// service button that never fires without a working board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/test_directory.h"
#include "frontend/support/harness_run.h"

namespace {

namespace fs = std::filesystem;

// Every run keeps its last dump line.
class DiagnosticsRun : public frontendtest::HarnessRun {
 protected:
  std::vector<std::string> run(const std::string& args, const std::string& input = "") {
    return HarnessRun::run(args, input, true);
  }
  void writeSettingsFile(const std::string& bytes) {
    std::ofstream(dir_ / "root" / "qx.cfg", std::ios::binary) << bytes;
  }
};

// The title is up from frame 46 with a board. SERVICE in frame 60 opens the menu; UP wraps
// the cursor to EXIT and VULCAN in frame 72 chooses it: the page stands for frames 72 to 192,
// and the title is back in frame 193 with its music.
TEST_F(DiagnosticsRun, FromTheTitleAndBackThroughExitWithTheTitleMusic) {
  const auto events = run("--frames 220 --board present", "60 SERVICE\n61 -\n70 UP\n71 -\n72 VULCAN\n73 -\n");
  EXPECT_EQ(matching(events, " task"),
            (std::vector<std::string>{"0 task+ BootTask", "46 task+ TitleTask", "46 task- BootTask",
                                      "60 task+ DiagnosticsTask", "60 task- TitleTask", "193 task+ TitleTask",
                                      "193 task- DiagnosticsTask", "220 task- TitleTask"}));
  EXPECT_EQ(matching(events, " music play"),
            (std::vector<std::string>{"46 music play mus/bgm0in.ogg mus/bgm0lp.ogg",
                                      "193 music play mus/bgm0in.ogg mus/bgm0lp.ogg"}));
  // (Each play stops what played before, so the title's starts log a stop too.)
  EXPECT_EQ(matching(events, "60 music").size(), 1u);
  EXPECT_EQ(matching(events, "60 music stop").size(), 1u);
  // Lamps: the boot's, the title's blink, all off in the menu, the title's blink again.
  EXPECT_EQ(matching(events, " lamp "),
            (std::vector<std::string>{"5 lamp 17", "5 lamp 11", "46 lamp 12", "60 lamp 10", "193 lamp 12",
                                      "220 lamp 10", "220 lamp 16"}));
}

TEST_F(DiagnosticsRun, FromPlayTheServiceButtonEndsTheGame) {
  const auto events = run("--start 4,1,0 --frames 70 --board present", "60 SERVICE\n61 -\n");
  EXPECT_EQ(matching(events, "Task"), (std::vector<std::string>{"0 task+ GameTask", "60 task+ DiagnosticsTask",
                                                                 "60 task- GameTask", "70 task- DiagnosticsTask"}));
  EXPECT_EQ(matching(events, "60 music stop").size(), 1u);
  EXPECT_EQ(matching(events, "60 lamp 10").size(), 1u);
}

// Opened directly: frame 1 is the one it was opened in and is ignored. OUTPUT TEST is chosen
// in frame 4; then each row in turn is sent with VULCAN and left with DOWN.
TEST_F(DiagnosticsRun, TheOutputTestSendsTheLampCommandOfEachRow) {
  std::string input = "2 DOWN\n3 -\n4 VULCAN\n5 -\n";
  const int commands[] = {5, 6, 4, 8, 9, 7, 11, 12, 13, 10};
  std::vector<std::string> expected = {"0 lamp 10"};
  for (int row = 0; row < 10; ++row) {
    const int f = 10 + 4 * row;
    input += std::to_string(f) + " VULCAN\n" + std::to_string(f + 1) + " -\n" + std::to_string(f + 2) + " DOWN\n" +
             std::to_string(f + 3) + " -\n";
    expected.push_back(std::to_string(f) + " lamp " + std::to_string(commands[row]));
  }
  expected.push_back("60 lamp 10");
  expected.push_back("60 lamp 16");
  EXPECT_EQ(matching(run("--start 8 --frames 60 --board present", input), " lamp "), expected);
}

// The game settings from a file that holds HARDEST, HARDEST, 5 LIVES and the fifth extend
// scheme (8000K EVERY, which only the options screen sets); GAME SETTINGS is chosen in frame 6 and UP in frame 8 puts the cursor
// on EXTEND. What is left in memory shows in the dump; qx.cfg is never written.
TEST_F(DiagnosticsRun, GameSettingsReachTheSettingsInMemoryOnly) {
  struct Case {
    const char* what;
    const char* keys;
    const char* settings;
  };
  const Case cases[] = {
      {"RIGHT from the fifth scheme", "10 RIGHT\n11 -\n12 START\n13 -\n",
       R"("difficulty":3,"extendSetting":1,"missileReload":3,"numberOfLives":2)"},
      {"LEFT from the fifth scheme", "10 LEFT\n11 -\n12 START\n13 -\n",
       R"("difficulty":3,"extendSetting":3,"missileReload":3,"numberOfLives":2)"},
      {"MISSILE, then START", "10 MISSILE\n11 -\n12 START\n13 -\n",
       R"("difficulty":1,"extendSetting":0,"missileReload":1,"numberOfLives":0)"},
      {"MISSILE, then the service button", "10 MISSILE\n11 -\n12 SERVICE\n13 -\n",
       R"("difficulty":1,"extendSetting":0,"missileReload":1,"numberOfLives":0)"},
      {"a change without leaving the page", "10 MISSILE\n11 -\n",
       R"("difficulty":3,"extendSetting":4,"missileReload":3,"numberOfLives":2)"},
  };
  const std::string file("\x03\x04\x03\x02\x50\x64\x00\x01\x02\x03\x00\x00\x00\x00\x00\x00\x01", 17);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeSettingsFile(file);
    const auto events =
        run("--start 8 --frames 20 --board present", std::string("2 DOWN\n3 -\n4 DOWN\n5 -\n6 VULCAN\n7 -\n8 UP\n9 -\n") +
                                                         c.keys);
    EXPECT_NE(dump_.find(c.settings), std::string::npos) << dump_;
    EXPECT_EQ(matching(events, " settings "), std::vector<std::string>{"0 settings read OK"});
  }
}

// A board whose start failed is not used: its service button never opens the menu.
TEST_F(DiagnosticsRun, WithoutAWorkingBoardTheServiceButtonNeverFires) {
  const auto events = run("--frames 120 --board fail-start", "60 SERVICE\n100 -\n");
  EXPECT_TRUE(matching(events, "DiagnosticsTask").empty());
  EXPECT_TRUE(matching(events, " board buttons").empty());
  EXPECT_EQ(matching(events, " task- TitleTask"), std::vector<std::string>{"120 task- TitleTask"});
}

}  // namespace
