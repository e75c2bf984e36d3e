// Recorded games played back headless: the stored games of tests/replays reach their
// recorded outcome exactly, a game recorded from an input script plays back the same, and a
// replay that plays differently or cannot be played is told apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "formats/replay.h"
#include "formats/whole_file.h"

namespace {

namespace fs = std::filesystem;

// The -1 stays when the program could not be started or was ended by a signal, so it can't be
// mistaken for the exit codes 0, 1 and 2 that the tests expect.
struct HeadlessRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs the harness through the shell, so callers must put paths inside `args` in single quotes.
// Both output streams arrive in one string, and a line longer than the buffer is joined again by
// the appending.
HeadlessRun runHeadless(const std::string& args) {
  const std::string command = std::string("'") + VT_HEADLESS + "' " + args + " 2>&1";
  HeadlessRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose waits for the program to end and gives a wait status, not the exit code: on Linux an
    // exit with 2 arrives as 512, hence the macros.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  return run;
}

class Replays : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side out of one another's directories.
    dir_ = fs::temp_directory_path() / ("vt_replays_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "root");
    // The game data is linked rather than copied, while whatever a run writes into the root, such
    // as qx.cfg, stays in the temporary directory. remove_all deletes the links and leaves their
    // targets alone.
    for (const char* entry : {"qx.p", "mus"}) fs::create_directory_symlink(fs::path(VT_GAME_DIR) / entry, dir_ / "root" / entry);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Ends in a space so that further options can be appended directly.
  std::string root() const { return "--root '" + (dir_ / "root").string() + "' "; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
  // the test is marked failed but goes on with whatever was read.
  formats::replay::Replay readReplay(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(formats::readFile(file, bytes)) << file;
    formats::replay::Replay replay;
    const auto result = formats::replay::read(bytes.data(), bytes.size(), replay);
    EXPECT_EQ(result.status, formats::replay::Status::Ok) << result.message;
    return replay;
  }
  void writeReplay(const std::string& file, const formats::replay::Replay& replay) {
    ASSERT_TRUE(formats::writeFileAtomic(file, formats::replay::write(replay)));
  }

  fs::path dir_;
};

std::vector<fs::path> storedReplays() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(VT_STORED_REPLAYS)) {
    if (entry.path().extension() == ".vtr") files.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting makes front(), which the tests below alter, the same
  // game on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(Replays, StoredGamesReachTheirRecordedOutcome) {
  const std::vector<fs::path> files = storedReplays();
  // Also keeps an empty or wrong directory from passing, since the loop below would then check
  // nothing.
  ASSERT_GE(files.size(), 6u) << "one stored game per character and game mode";
  for (const fs::path& file : files) {
    const HeadlessRun run = runHeadless(root() + "--replay '" + file.string() + "'");
    // EXPECT lets the loop go on, so one run lists all stored games that changed.
    EXPECT_EQ(run.status, 0) << file.filename().string() << " no longer plays as recorded:\n"
                             << run.output
                             << "If the change to play (or to the data) was meant, re-record the stored games "
                                "with scripts/record-replays; never edit them by hand.";
  }
}

TEST_F(Replays, AGameFromTheTitlePlayedByKeyPressesReplaysToTheSameScore) {
  // START on the title, then flying and firing with both weapons.
  std::ofstream(path("keys.txt")) << "1 -\n300 VULCAN\n301 -\n420 VULCAN\n500 VULCAN RIGHT\n560 VULCAN MISSILE\n"
                                     "561 VULCAN\n700 VULCAN LEFT UP\n820 VULCAN MISSILE BOOST\n821 VULCAN\n1400 -\n";
  // A script line gives a frame and the buttons held from then on, with - for none. So 300 VULCAN
  // followed by 301 - is a press of a single frame.
  const HeadlessRun recorded = runHeadless(root() + "--start 3 --frames 1500 --input '" + path("keys.txt") + "' --record '" +
                                   path("game.vtr") + "'");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const formats::replay::Replay replay = readReplay(path("game.vtr"));
  // Two games without any score would match too easily to show that the play was repeated.
  EXPECT_GT(replay.outcome.score, 0);
  EXPECT_EQ(replay.changes.front().held.buttons, 0) << "a game from the title starts with its input cleared";
  const HeadlessRun played = runHeadless(root() + "--replay '" + path("game.vtr") + "'");
  EXPECT_EQ(played.status, 0) << played.output;
  // The space after the number rules out a longer score with the same beginning: 120 does not
  // match 1200.
  EXPECT_NE(played.output.find("score " + std::to_string(replay.outcome.score) + " "), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("match"), std::string::npos) << played.output;
}

TEST_F(Replays, ADesyncNamesTheFirstFieldAndFrameThatDiffer) {
  const formats::replay::Replay good = readReplay(storedReplays().front().string());
  // The first case below changes checks[1], which must exist.
  ASSERT_GE(good.checks.size(), 3u);
  struct Case {
    const char* name;
    void (*change)(formats::replay::Replay&);
    const char* expected;
  };
  // The score case alters the second check point, which lies at frame 120. For the hit count the
  // end frame depends on the stored game and is left open. The input case keeps just the first
  // input change, so which field differs first, and when, is up to the game.
  const Case cases[] = {
      {"check point", [](formats::replay::Replay& r) { r.checks[1].score += 10; }, "desync: score at frame 120"},
      {"hit count at the end", [](formats::replay::Replay& r) { r.outcome.hitCount += 1; }, "desync: hit count at frame"},
      {"input", [](formats::replay::Replay& r) { r.changes.erase(r.changes.begin() + 1, r.changes.end()); }, "desync: "},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that the alterations do not add up.
    formats::replay::Replay changed = good;
    c.change(changed);
    writeReplay(path("changed.vtr"), changed);
    const HeadlessRun run = runHeadless(root() + "--replay '" + path("changed.vtr") + "'");
    // 1 means that the replay ran but differed; a replay that is refused gives 2, as the next test
    // checks.
    EXPECT_EQ(run.status, 1) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.name << "\n" << run.output;
  }
}

// Each refusal must exit with 2, apart from the 1 of a desync. For other data or another version
// the message must hold both values, the replay's and the current one, so that the user can see
// what does not fit.
TEST_F(Replays, AReplayOfOtherDataOrAnotherVersionOrDamagedIsRefused) {
  const formats::replay::Replay good = readReplay(storedReplays().front().string());
  formats::replay::Replay otherData = good;
  otherData.dataDigest = "00000000000000000000000000000000";
  writeReplay(path("data.vtr"), otherData);
  HeadlessRun run = runHeadless(root() + "--replay '" + path("data.vtr") + "'");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find(otherData.dataDigest), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(good.dataDigest), std::string::npos) << run.output;

  formats::replay::Replay otherVersion = good;
  otherVersion.gameVersion = "0.0.1";
  writeReplay(path("version.vtr"), otherVersion);
  run = runHeadless(root() + "--replay '" + path("version.vtr") + "'");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("0.0.1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(good.gameVersion), std::string::npos) << run.output;

  std::vector<std::uint8_t> bytes = formats::replay::write(good);
  // One bit is flipped in the finished bytes. Changing a field before write() would give a
  // well-formed file instead.
  bytes[bytes.size() / 2] ^= 0x20;
  ASSERT_TRUE(formats::writeFileAtomic(path("damaged.vtr"), bytes));
  run = runHeadless(root() + "--replay '" + path("damaged.vtr") + "'");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("damaged"), std::string::npos) << run.output;
  // This file has no end, so the reader has to stop by itself; otherwise the test would hang here.
  run = runHeadless(root() + "--replay /dev/zero");
  EXPECT_EQ(run.status, 2) << run.output;
}

std::vector<std::string> linesOf(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Finds the first event whose text after the first space equals `event` exactly and whose frame is
// greater than `after`. "1800 task+ GameTask" is split into 1800 and "task+ GameTask". Returns -1
// when there is none; a frame equal to `after` is passed over.
int frameOfEvent(const std::vector<std::string>& events, const std::string& event, int after = 0) {
  for (const std::string& e : events) {
    const auto space = e.find(' ');
    if (space == std::string::npos || e.substr(space + 1) != event) continue;
    const int frame = std::stoi(e.substr(0, space));
    if (frame > after) return frame;
  }
  return -1;
}

TEST_F(Replays, TheIdleTitleShowsThePlayersBestReplayAndAButtonEndsItChangingNothing) {
  // A game from the title, kept as the player's: 400 frames of it.
  std::ofstream(path("start.txt")) << "1 -\n300 VULCAN\n301 -\n420 VULCAN\n";
  ASSERT_EQ(runHeadless(root() + "--start 3 --frames 720 --input '" + path("start.txt") + "' --record '" +
                        path("game.vtr") + "'").status, 0);
  fs::create_directories(dir_ / "root/replays");
  fs::copy_file(path("game.vtr"), dir_ / "root/replays/replay-20260101-000000-000.vtr");
  // Taken after the recording run, so that the comparison at the end covers just the two runs with
  // the demo.
  const std::vector<std::uint8_t> settingsBefore = [&] {
    std::vector<std::uint8_t> bytes;
    formats::readFile((dir_ / "root/qx.cfg").string(), bytes);
    return bytes;
  }();

  // Left alone, the title plays it after 30 s and comes back once it has run out.
  HeadlessRun run = runHeadless(root() + "--start 3 --frames 2400 --events '" + path("idle.txt") + "' --dump '" +
                                path("idle.json") + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> events = linesOf(path("idle.txt"));
  // The 30 s of idling are 1800 frames at 60 per second.
  const int demo = frameOfEvent(events, "task+ GameTask");
  EXPECT_EQ(demo, 1800);
  // Searching after `demo` passes over a title task made before the demo began.
  const int back = frameOfEvent(events, "task+ TitleTask", demo);
  // Its frame 1 is the frame that made it; the frame after its last finds it has run out.
  EXPECT_EQ(back, demo + static_cast<int>(readReplay(path("game.vtr")).frameCount)) << "the demo plays its game whole";
  for (const std::string& e : events) EXPECT_EQ(e.find("settings write"), std::string::npos) << e;
  const std::vector<std::string> dumps = linesOf(path("idle.json"));
  ASSERT_FALSE(dumps.empty());
  // The last dump shows the state after the demo is over. The comma closes the number, so that a
  // stage 10 would not pass for 1 below.
  EXPECT_NE(dumps.back().find("\"score\":0,"), std::string::npos) << "the demo's score is not the player's";
  EXPECT_NE(dumps.back().find("\"highestStage\":1,"), std::string::npos);

  // A button ends it at once.
  std::ofstream(path("press.txt")) << "1 -\n1900 DOWN\n1901 -\n";
  // The press comes 100 frames into the demo, which would otherwise run until about frame 2200, so
  // the end seen at 1900 is the button's doing.
  run = runHeadless(root() + "--start 3 --frames 2000 --input '" + path("press.txt") + "' --events '" +
                    path("press.txt.log") + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  events = linesOf(path("press.txt.log"));
  EXPECT_EQ(frameOfEvent(events, "task- GameTask"), 1900);
  EXPECT_EQ(frameOfEvent(events, "task+ TitleTask", 1800), 1900);

  std::vector<std::uint8_t> settingsAfter;
  formats::readFile((dir_ / "root/qx.cfg").string(), settingsAfter);
  EXPECT_EQ(settingsAfter, settingsBefore);
}

}  // namespace
