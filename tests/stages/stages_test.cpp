// Every stage of tests/stages/stage_lengths.txt, flown headless on the shipped data: it ends
// by itself, with no script error and within its length, under the testing cheat with
// nothing pressed; and the autopilot clears it on NORMAL, the same way twice.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Converts between the table's seconds and the frame numbers of the event log.
constexpr int kFps = 60;

// The seconds bound the time from a stage's start event to its clear event. A pending row is
// registered only in the disabled suite.
struct Row {
  int stage = 0;
  double minSeconds = 0, maxSeconds = 0;
  bool pending = false;
};

// The table; a line that is not a row fails the test that reads it (TheTableReads).
std::vector<Row> readTable(std::string* error = nullptr) {
  std::vector<Row> rows;
  std::ifstream in(std::string(VT_SOURCE_DIR) + "/tests/stages/stage_lengths.txt");
  if (!in && error) *error = "tests/stages/stage_lengths.txt cannot be read";
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Cutting at the hash before parsing lets a remark follow a row and leaves a line of pure
    // comment blank.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    Row row;
    std::string mark, extra;
    if (!(fields >> row.stage)) continue;  // blank or comment
    const bool ok = static_cast<bool>(fields >> row.minSeconds >> row.maxSeconds);
    // This read may fail: mark and extra then stay empty, as they should for a row of three
    // fields.
    fields >> mark >> extra;
    if (!ok || row.stage < 1 || row.minSeconds < 0 || row.maxSeconds < row.minSeconds ||
        !(mark.empty() || mark == "pending") || !extra.empty()) {
      // The first fault is the one reported. A bad row is left out and reading goes on, so callers
      // that pass no error still get the good rows.
      if (error && error->empty()) *error = "stage_lengths.txt:" + std::to_string(number) + ": not NN MIN_S MAX_S [pending]";
      continue;
    }
    row.pending = mark == "pending";
    rows.push_back(row);
  }
  return rows;
}

// GoogleTest finds this by argument-dependent lookup and shows a failing parameter with it instead
// of raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << "stage " << row.stage << ", " << row.minSeconds << " to " << row.maxSeconds << " s";
}

// Runs while the suites are being registered, before a test could report a fault in the table, so
// it passes no error string.
std::vector<Row> rowsThat(bool pending) {
  std::vector<Row> out;
  for (const Row& r : readTable()) {
    if (r.pending == pending) out.push_back(r);
  }
  return out;
}

struct Event {
  int frame;
  std::string kind, rest;
};

// A line "120 stage 4" becomes frame 120, kind "stage" and rest "4". An event with nothing after
// its kind keeps an empty rest.
std::vector<Event> readEvents(const fs::path& path) {
  std::vector<Event> events;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Event e;
    if (!(fields >> e.frame >> e.kind)) continue;
    std::getline(fields >> std::ws, e.rest);
    events.push_back(e);
  }
  return events;
}

// Gives the first match, or -1 for none, which callers test with >= 0 because frame 0 is a valid
// answer. The whole rest must be equal, so "1" does not match "10".
int frameOf(const std::vector<Event>& events, const std::string& kind, const std::string& rest) {
  for (const Event& e : events) {
    if (e.kind == kind && e.rest == rest) return e.frame;
  }
  return -1;
}

// Joins the message texts, so comparing the result with "" both checks that there were none and
// prints them on failure.
std::string scriptErrors(const std::vector<Event>& events) {
  std::string errors;
  for (const Event& e : events) {
    if (e.kind == "msgbox") errors += e.rest + "\n";
  }
  return errors;
}

// Each parameter is one row of the table. A test may fly its stage several times, each flight with
// its own root and event log under dir_.
class StageRun : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    // A parameterized test's name contains a slash, as in "EndsByItselfWithinItsLength/st06", so
    // dir_ is st06 inside a directory named for the process, stage and test. The cut to 120
    // characters below affects only that last component.
    dir_ = fs::temp_directory_path() / ("vt_stages_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam().stage) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    dir_ = dir_.parent_path() / dir_.filename().string().substr(0, 120);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Stage N from --start 4,N,0 in a root of its own, until its results close; the log.
  std::vector<Event> fly(const std::string& args, const std::string& name) {
    const Row& row = GetParam();
    // The name must be new for each flight of a test, because create_symlink throws if the link
    // already exists.
    const fs::path root = dir_ / ("root_" + name);
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(VT_GAME_DIR)) {
      const std::string file = entry.path().filename().string();
      // Settings, lock and logs are not linked: the flight starts without those of the build
      // directory, and writing to them cannot reach back through a link.
      if (file == "qx.cfg" || file == "VORTELAN.lock" || file.rfind("vortelan.log", 0) == 0) continue;
      fs::create_symlink(entry.path(), root / file);
    }
    const fs::path events = dir_ / (name + ".events");
    // Allows a minute beyond the maximum, so a stage that is slightly too long still ends and
    // fails with its measured length. A maximum of 90 s gives (90 + 60) * 60 = 9000 frames.
    const int frames = static_cast<int>((row.maxSeconds + 60.0) * kFps);
    const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + root.string() + "' --start 4," +
                                std::to_string(row.stage) + ",0 --end-after-stage " + std::to_string(row.stage) +
                                " --frames " + std::to_string(frames) + " --events '" + events.string() + "' " + args +
                                " >/dev/null 2>&1";
    // EXPECT rather than ASSERT, since ASSERT can only return from a void function. After a failed
    // run the events are still read.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readEvents(events);
  }

  fs::path dir_;
};

TEST_P(StageRun, EndsByItselfWithinItsLength) {
  const Row& row = GetParam();
  const auto events = fly("--invincible", "cheat");
  EXPECT_EQ(scriptErrors(events), "");
  const std::string n = std::to_string(row.stage);
  const int start = frameOf(events, "stage", n), end = frameOf(events, "clear", n);
  // Both frames must be found before they are subtracted, or a -1 would pass for a real time. A
  // start at 60 and an end at 5460 make 90 s.
  ASSERT_GE(start, 0) << "stage " << n << " never started";
  ASSERT_GE(end, 0) << "stage " << n << " did not end within " << row.maxSeconds + 60 << " s";
  const double seconds = (end - start) / static_cast<double>(kFps);
  EXPECT_GE(seconds, row.minSeconds);
  EXPECT_LE(seconds, row.maxSeconds);
}

TEST_P(StageRun, TheAutopilotClearsItOnNormalTheSameWayTwice) {
  const Row& row = GetParam();
  const auto first = fly("--autopilot --difficulty 1", "first");
  EXPECT_EQ(scriptErrors(first), "");
  EXPECT_GE(frameOf(first, "clear", std::to_string(row.stage)), 0) << "the game ended before stage " << row.stage << " did";
  // The second flight has a fresh root, so files left by the first cannot influence it.
  const auto second = fly("--autopilot --difficulty 1", "second");
  // Equal sizes are required before the loop, which indexes both logs with the same i.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].frame, second[i].frame) << i;
    EXPECT_EQ(first[i].kind + " " + first[i].rest, second[i].kind + " " + second[i].rest) << "event " << i;
    // Once a frame or rest differs, the later events are likely to differ too, so the loop stops
    // instead of flooding the report.
    if (first[i].frame != second[i].frame || first[i].rest != second[i].rest) break;
  }
}

// Stage 6 becomes st06. GoogleTest requires these names to be unique within a suite, so a stage
// may not appear twice among its rows.
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  char name[8];
  std::snprintf(name, sizeof name, "st%02d", info.param.stage);
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, StageRun, ::testing::ValuesIn(rowsThat(false)), rowName);
// Registered, so the table's every row shows in ctest, but disabled until its stage exists.
INSTANTIATE_TEST_SUITE_P(DISABLED_Pending, StageRun, ::testing::ValuesIn(rowsThat(true)), rowName);
// If the table yields no rows for either suite, StageRun has no tests, which GoogleTest would
// otherwise report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageRun);

// The run the act is judged by: from the title, the autopilot starts a game on NORMAL and
// flies every stage of the table to the stage after the last. It waits for the table to
// be whole (rows from 1 with none pending).
TEST(FullRun, FromTheTitleTheAutopilotFliesEveryStageOfTheTable) {
  const auto rows = readTable();
  double seconds = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i must hold stage i + 1: a table of 1, 2, 4 is skipped at i = 2.
    if (rows[i].pending || rows[i].stage != static_cast<int>(i) + 1) GTEST_SKIP() << "the table has stages to come";
    // Each stage gets 30 s on top of its maximum, and the whole run another 60 s. Maxima of 90 and
    // 120 s give 120 + 150 + 60 = 330 s, or 19800 frames.
    seconds += rows[i].maxSeconds + 30.0;
  }
  // Must come before rows.back(), which is undefined on an empty vector.
  if (rows.empty()) GTEST_SKIP() << "the table is empty";
  const int last = rows.back().stage;
  const fs::path dir = fs::temp_directory_path() / ("vt_stages_full_run_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "root");
  for (const auto& entry : fs::directory_iterator(VT_GAME_DIR)) {
    const std::string file = entry.path().filename().string();
    if (file == "qx.cfg" || file == "VORTELAN.lock" || file.rfind("vortelan.log", 0) == 0) continue;
    fs::create_symlink(entry.path(), dir / "root" / file);
  }
  const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + (dir / "root").string() +
                              "' --start 3 --autopilot --difficulty 1 --end-after-stage " + std::to_string(last) +
                              " --frames " + std::to_string(static_cast<int>((seconds + 60.0) * kFps)) +
                              " --events '" + (dir / "events").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto events = readEvents(dir / "events");
  // The events are already in memory, so the directory can go before the checks that may fail.
  fs::remove_all(dir);
  EXPECT_EQ(scriptErrors(events), "");
  EXPECT_GE(frameOf(events, "task+", "GameTask"), 0) << "no game was started from the title";
  for (int stage = 1; stage <= last + 1; ++stage) {
    EXPECT_GE(frameOf(events, "stage", std::to_string(stage)), 0) << "stage " << stage << " was never reached";
  }
}

TEST(StageTable, ReadsWholeWithOneRowAStage) {
  std::string error;
  const auto rows = readTable(&error);
  EXPECT_EQ(error, "");
  // Strictly rising numbers rule out duplicates and disorder but allow gaps, so 1, 2, 4 passes
  // here although FullRun skips on it.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].stage, rows[i].stage) << "row " << i;
}

}  // namespace
