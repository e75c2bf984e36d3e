// Whole runs of stages made for the tests, on the shipped data: the play events of the log,
// the end of a run after a stage, the testing cheat and the autopilot.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Events of one kind, without their frame numbers.
std::vector<std::string> eventsOf(const std::vector<std::string>& events, const std::string& kind) {
  std::vector<std::string> out;
  for (const std::string& e : events) {
    const auto space = e.find(' ');
    if (space != std::string::npos && e.compare(space + 1, kind.size() + 1, kind + " ") == 0) {
      out.push_back(e.substr(space + 1));
    }
  }
  return out;
}

int frameOf(const std::vector<std::string>& events, const std::string& rest) {
  for (const std::string& e : events) {
    const auto space = e.find(' ');
    if (space != std::string::npos && e.substr(space + 1) == rest) return std::stoi(e.substr(0, space));
  }
  return -1;
}

class PlayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vt_play_run_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "vulcan.txt") << "1 VULCAN\n";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // A root of its own: the shipped data through links, and the fixture as stage 1.
  fs::path rootWith(const std::string& fixture, const std::string& name) {
    const fs::path root = dir_ / name;
    fs::create_directories(root / "s");
    for (const char* entry : {"qx.p", "mus"}) fs::create_directory_symlink(fs::path(VT_GAME_DIR) / entry, root / entry);
    fs::copy_file(fs::path(VT_TEST_FIXTURES) / "stages" / fixture, root / "s/st01.lua");
    return root;
  }
  // Runs stage 1 of `root` with `args` until its results have closed; the event log's lines.
  std::vector<std::string> runStage(const fs::path& root, const std::string& args, const std::string& log) {
    const fs::path events = dir_ / log;
    const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + root.string() +
                                "' --start 4,1,0 --frames 6000 --end-after-stage 1 --events '" + events.string() +
                                "' " + args + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return lines(readFile(events));
  }

  fs::path dir_;
};

TEST_F(PlayRun, TheLogFollowsTheStageAndEachEnemyFromCreationToRemoval) {
  const auto events = runStage(rootWith("events.lua", "root"), "--input '" + (dir_ / "vulcan.txt").string() + "'", "ev");
  EXPECT_EQ(eventsOf(events, "stage"), (std::vector<std::string>{"stage 1", "stage 2"}));
  EXPECT_EQ(eventsOf(events, "clear"), (std::vector<std::string>{"clear 1"}));
  const auto made = eventsOf(events, "enemy+");
  ASSERT_EQ(made.size(), 2u);
  const std::string target = made[0].substr(7, made[0].rfind(' ') - 7);
  const std::string leaver = made[1].substr(7, made[1].rfind(' ') - 7);
  EXPECT_EQ(made[0], "enemy+ " + target + " 0");
  EXPECT_EQ(made[1], "enemy+ " + leaver + " 5");
  EXPECT_EQ(eventsOf(events, "face"), (std::vector<std::string>{"face " + leaver + " 61"}));
  const auto removed = eventsOf(events, "enemy-");
  EXPECT_EQ(removed, (std::vector<std::string>{"enemy- " + target + " killed", "enemy- " + leaver + " gone"}));

  // The run ends with the frame that closed the stage's results.
  const int closed = frameOf(events, "task- ResultsTask");
  ASSERT_GT(closed, frameOf(events, "clear 1"));
  EXPECT_EQ(frameOf(events, "quit"), closed);
}

TEST_F(PlayRun, UnderTheCheatNothingHitsTheCraftAndTheShotsNearItAreCounted) {
  const fs::path root = rootWith("gauntlet.lua", "root");
  const std::string still = "--input '" + (dir_ / "vulcan.txt").string() + "'";
  const auto hit = runStage(root, still, "hit");
  const auto spared = runStage(root, still + " --invincible", "spared");
  EXPECT_FALSE(eventsOf(hit, "craft").empty());
  EXPECT_TRUE(eventsOf(spared, "craft").empty());
  EXPECT_GT(frameOf(spared, "clear 1"), 0);

  int peak = 0, nearShots = 0;
  for (const std::string& e : eventsOf(spared, "shots")) {
    std::istringstream fields(e.substr(6));
    int p = 0, n = 0;
    fields >> p >> n;
    peak = std::max(peak, p);
    nearShots += n;
  }
  EXPECT_GT(peak, 10);
  EXPECT_GT(nearShots, 50);  // a craft that never moves has every aimed shot come near
}

TEST_F(PlayRun, TheAutopilotOutlivesAStillCraftAndFliesTheSameWayTwice) {
  const fs::path root = rootWith("gauntlet.lua", "root");
  const auto still = runStage(root, "--input '" + (dir_ / "vulcan.txt").string() + "'", "still");
  const auto first = runStage(root, "--autopilot", "first");
  const auto second = runStage(root, "--autopilot", "second");
  EXPECT_EQ(first, second);
  EXPECT_LT(eventsOf(first, "craft").size(), eventsOf(still, "craft").size());
  EXPECT_GT(frameOf(first, "clear 1"), 0);  // the stage was flown to its end
}

// The lock-ons test enemies against the aiming cursor of the frame before, which the draw
// pass once worked out: an undrawn run locked nothing on and a replay checked without the
// picture desynced. The shipped first stage under the autopilot fires missiles early.
TEST_F(PlayRun, AnUndrawnRunPlaysAsADrawnOne) {
  // A fresh root each, so that both read the same (missing) settings file.
  auto run = [&](const std::string& render, const std::string& log) {
    const fs::path root = dir_ / ("root_" + log);
    fs::create_directories(root);
    for (const char* entry : {"qx.p", "mus"}) fs::create_directory_symlink(fs::path(VT_GAME_DIR) / entry, root / entry);
    const fs::path events = dir_ / log;
    const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + root.string() +
                                "' --start 4,1,0 --autopilot --frames 900 --render " + render + " --events '" +
                                events.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return lines(readFile(events));
  };
  const auto drawn = run("null", "drawn");
  const auto undrawn = run("none", "undrawn");
  // Sound 5 is the lock-on's.
  EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](const std::string& e) { return e.ends_with(" sound 5"); }), 0);
  EXPECT_EQ(drawn, undrawn);
}

}  // namespace
