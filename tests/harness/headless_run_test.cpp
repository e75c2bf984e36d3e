// Whole runs of the vortelan-headless program: first start in an empty root, determinism,
// the board stand-in, refusals, a second copy, lost output and screenshots.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/instance_lock.h"
#include "main/harness/event_log.h"
#include "main/harness/options.h"
#include "main/harness/start_kind.h"
#include "main/task_kinds.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool contains(const std::vector<std::string>& all, const std::string& line) {
  for (const auto& l : all) {
    if (l == line) return true;
  }
  return false;
}

// The last event before the shutdown destroys the screens still in the list.
std::string lastBeforeShutdown(const std::vector<std::string>& events) {
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->find(" task- ") == std::string::npos) return *it;
  }
  return {};
}

std::vector<std::string> boardEvents(const std::vector<std::string>& events) {
  std::vector<std::string> board;
  for (const auto& e : events) {
    if (e.find(" lamp ") != std::string::npos || e.find(" board ") != std::string::npos) board.push_back(e);
  }
  return board;
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vt_harness_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the program with `args` (already quoted where needed); returns its exit status,
  // with its stderr in stderr_.
  int run(const std::string& args, const std::string& environment = "") {
    const fs::path err = dir_ / "stderr.txt";
    const std::string command =
        environment + " '" + VT_HEADLESS + "' " + args + " 2>'" + err.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    stderr_ = readFile(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path makeRoot(const std::string& name) {
    const fs::path root = dir_ / name;
    fs::create_directories(root);
    return root;
  }
  std::string quoted(const fs::path& p) const { return "'" + p.string() + "'"; }

  fs::path dir_;
  std::string stderr_;
};

TEST_F(HeadlessRun, FirstStartInAnEmptyRootWritesTheDefaultSettings) {
  const fs::path root = makeRoot("root");
  ASSERT_EQ(run("--frames 5 --root " + quoted(root) + " --events " + quoted(dir_ / "events.txt")), 0) << stderr_;

  const std::string cfg = readFile(root / "qx.cfg");
  const std::vector<std::uint8_t> expected = {0x01, 0x01, 0x01, 0x00, 0x50, 0x64, 0x00, 0x01, 0x02,
                                              0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
  EXPECT_EQ(std::vector<std::uint8_t>(cfg.begin(), cfg.end()), expected);

  const auto events = lines(readFile(dir_ / "events.txt"));
  std::vector<std::string> settingsEvents;
  for (const auto& e : events) {
    if (e.find(" settings ") != std::string::npos) settingsEvents.push_back(e);
  }
  EXPECT_EQ(settingsEvents, (std::vector<std::string>{"0 settings read FAIL", "0 settings write OK"}));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(lastBeforeShutdown(events), "5 quit");

  // The second start reads what the first wrote.
  ASSERT_EQ(run("--frames 1 --root " + quoted(root) + " --events " + quoted(dir_ / "again.txt")), 0) << stderr_;
  EXPECT_TRUE(contains(lines(readFile(dir_ / "again.txt")), "0 settings read OK"));
}

TEST_F(HeadlessRun, TwoIdenticalRunsGiveIdenticalLogsAndDumps) {
  std::ofstream(dir_ / "input.txt") << "1 -\n3 VULCAN RIGHT\n5 STICK=-40000,200 JOY2\n7 SERVICE\n9 -\n";
  std::string outputs[2][2];
  for (int i = 0; i < 2; ++i) {
    const fs::path root = makeRoot("root" + std::to_string(i));
    // A short qx.cfg: its log line names the file.
    std::ofstream(root / "qx.cfg", std::ios::binary) << std::string("\x02\x01\x01\x00\x50", 5);
    const std::string n = std::to_string(i);
    ASSERT_EQ(run("--frames 12 --root " + quoted(root) + " --input " + quoted(dir_ / "input.txt") + " --board present" +
                  " --dump-at 2,4,6 --events " + quoted(dir_ / ("events" + n)) + " --dump " + quoted(dir_ / ("dump" + n))),
              0)
        << stderr_;
    outputs[i][0] = readFile(dir_ / ("events" + n));
    outputs[i][1] = readFile(dir_ / ("dump" + n));
  }
  // The roots differ in where they are only: the log names qx.cfg from the root, which is
  // the current directory, so even that gives the same bytes.
  EXPECT_EQ(outputs[0][1], outputs[1][1]);
  EXPECT_EQ(outputs[0][0], outputs[1][0]);
  EXPECT_TRUE(contains(lines(outputs[0][0]), "0 log settings: qx.cfg holds 5 of 17 bytes; the rest keep their values"))
      << outputs[0][0];
  EXPECT_EQ(outputs[0][0].find(dir_.string()), std::string::npos);

  // Four dumps: the three asked for and the one after the last frame.
  const auto dumps = lines(outputs[0][1]);
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0].rfind("{\"frame\":2,", 0), 0u) << dumps[0];
  EXPECT_EQ(dumps[3].rfind("{\"frame\":12,", 0), 0u) << dumps[3];
  // Each line replaces the held set: RIGHT and VULCAN by key in frames 3-4, then LEFT by the
  // stick and BOOST by joystick button 2 in frames 5-6.
  EXPECT_NE(dumps[0].find("\"holdCount\":[0,0,0,0,0,0,0,0]"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find("\"holdCount\":[2,0,0,0,2,0,0,0]"), std::string::npos) << dumps[1];
  EXPECT_NE(dumps[2].find("\"holdCount\":[0,0,2,0,0,0,2,0]"), std::string::npos) << dumps[2];
  EXPECT_NE(dumps[0].find("\"highScore\":5000000"), std::string::npos);
  EXPECT_NE(dumps[0].find("\"joyButton\":[0,1,2,3]"), std::string::npos);
  EXPECT_NE(dumps[0].find("\"difficulty\":2,"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find("\"game\":null"), std::string::npos);
}

TEST_F(HeadlessRun, BoardPresentLogsItsLampsAndItsClose) {
  struct Case {
    const char* mode;
    std::vector<std::string> boardEvents;
  };
  const Case cases[] = {
      {"present", {"3 lamp 10", "3 lamp 16", "3 board close"}},
      {"absent", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const fs::path root = makeRoot(std::string("root_") + c.mode);
    ASSERT_EQ(run("--frames 3 --board " + std::string(c.mode) + " --root " + quoted(root) + " --events " +
                  quoted(dir_ / "events.txt")),
              0)
        << stderr_;
    EXPECT_EQ(boardEvents(lines(readFile(dir_ / "events.txt"))), c.boardEvents);
  }
}

TEST_F(HeadlessRun, DifficultyIsWrittenIntoTheRootsSettingsKeepingTheRest) {
  // A missing file starts from the defaults; an existing one keeps its other values.
  const fs::path fresh = makeRoot("fresh");
  ASSERT_EQ(run("--frames 1 --difficulty 3 --root " + quoted(fresh)), 0) << stderr_;
  const std::string cfg = readFile(fresh / "qx.cfg");
  const std::vector<std::uint8_t> expected = {0x03, 0x01, 0x01, 0x00, 0x50, 0x64, 0x00, 0x01, 0x02,
                                              0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
  EXPECT_EQ(std::vector<std::uint8_t>(cfg.begin(), cfg.end()), expected);

  const fs::path kept = makeRoot("kept");
  std::ofstream(kept / "qx.cfg", std::ios::binary) << std::string("\x01\x02\x01\x00\x32", 5);
  ASSERT_EQ(run("--frames 1 --difficulty 0 --root " + quoted(kept) + " --dump " + quoted(dir_ / "dump.txt")), 0)
      << stderr_;
  const std::string dump = readFile(dir_ / "dump.txt");
  EXPECT_NE(dump.find("\"difficulty\":0,\"extendSetting\":2,"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"musicVolume\":50,"), std::string::npos) << dump;
}

TEST_F(HeadlessRun, EscapeInTheScriptEndsTheRunBeforeThatFrame) {
  // As in the game, the Escape message comes in the frame's message pump, before its update:
  // frames 1 to 3 run, frame 4 does not.
  std::ofstream(dir_ / "input.txt") << "1 VULCAN\n4 ESC VULCAN\n";
  const fs::path root = makeRoot("root");
  ASSERT_EQ(run("--frames 50 --root " + quoted(root) + " --input " + quoted(dir_ / "input.txt") + " --events " +
                quoted(dir_ / "events.txt") + " --dump " + quoted(dir_ / "dump.txt")),
            0)
      << stderr_;
  const auto events = lines(readFile(dir_ / "events.txt"));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(lastBeforeShutdown(events), "3 quit");
  for (const auto& e : events) EXPECT_NE(e.rfind("4 ", 0), 0u) << e;
  const auto dumps = lines(readFile(dir_ / "dump.txt"));
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].rfind("{\"frame\":3,", 0), 0u) << dumps[0];
  EXPECT_NE(dumps[0].find("\"holdCount\":[0,0,0,0,3,0,0,0]"), std::string::npos) << dumps[0];
}

TEST_F(HeadlessRun, RefusesBadInputWithOneLineAndAFailingStatus) {
  std::ofstream(dir_ / "unknown.txt") << "1 VULCAN\n2 JUMP\n";
  std::ofstream(dir_ / "order.txt") << "5 VULCAN\n2 -\n";
  std::ofstream(dir_ / "service.txt") << "5 SERVICE\n";
  // Just over the 16 MiB an input script may have (a sparse file: no disk is used).
  std::ofstream(dir_ / "huge.txt").close();
  fs::resize_file(dir_ / "huge.txt", 16u * 1024u * 1024u + 1u);
  registerTaskKinds();
  harness::Options unknownKind;
  unknownKind.customStart = true;
  unknownKind.startKind = 63;
  const fs::path root = makeRoot("root");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--speed 2", "vortelan-headless: unknown option '--speed' (try --help)\n"},
      {"--input " + quoted(dir_ / "unknown.txt"),
       "vortelan-headless: " + (dir_ / "unknown.txt").string() + ":2: unknown input token 'JUMP'\n"},
      {"--input " + quoted(dir_ / "order.txt"),
       "vortelan-headless: " + (dir_ / "order.txt").string() +
           ":2: frame 2 comes after frame 5; lines must come in increasing frame order\n"},
      {"--input " + quoted(dir_ / "missing.txt"),
       "vortelan-headless: cannot read the input script " + (dir_ / "missing.txt").string() + "\n"},
      {"--input " + quoted(dir_), "vortelan-headless: cannot read the input script " + dir_.string() + "\n"},
      {"--input " + quoted(dir_ / "service.txt"),
       "vortelan-headless: " + (dir_ / "service.txt").string() + ": SERVICE and ABANDON need --board present\n"},
      {"--root " + quoted(dir_ / "nowhere"), "vortelan-headless: --root " + (dir_ / "nowhere").string() + " is not a directory\n"},
      {"--input " + quoted(dir_ / "huge.txt"),
       "vortelan-headless: the input script " + (dir_ / "huge.txt").string() + " is larger than 16 MiB\n"},
      {"--input /dev/zero", "vortelan-headless: the input script /dev/zero is larger than 16 MiB\n"},
      // A kind no screen registers would run an empty program.
      {"--start 63", "vortelan-headless: " + harness::startKindError(unknownKind) + "\n"},
      {"--events " + quoted(dir_ / "nowhere" / "events.txt"),
       "vortelan-headless: cannot create the event log " + (dir_ / "nowhere" / "events.txt").string() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(run("--frames 2 --root " + quoted(root) + " " + c.args), 2);
    EXPECT_EQ(stderr_, c.message);
  }
  // Nothing was started: no settings file was written.
  EXPECT_FALSE(fs::exists(root / "qx.cfg"));
}

TEST_F(HeadlessRun, AnEngineThatCannotStartIsLoggedAndEndsTheRunWithStatus2) {
  // A video driver that does not exist: the engine logs why and shows its message box.
  const fs::path root = makeRoot("root");
  EXPECT_EQ(run("--frames 2 --render gl --board present --root " + quoted(root) + " --events " +
                    quoted(dir_ / "events.txt"),
                // Under a display, the system's D-Bus library keeps an allocation SDL made.
                "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=nosuchdriver"),
            2);
  EXPECT_NE(stderr_.find("vortelan-headless: the engine could not start\n"), std::string::npos) << stderr_;
  const auto events = lines(readFile(dir_ / "events.txt"));
  EXPECT_TRUE(contains(events, "0 msgbox VORTELAN The video device cannot be started (OpenGL 3.3 is needed)."));
  bool logged = false;
  for (const auto& e : events) logged = logged || e.rfind("0 log video: ", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(fs::exists(root / "qx.cfg"));
  // The board is made only once the program has started: a failed start calls it never.
  EXPECT_EQ(boardEvents(events), std::vector<std::string>{}) << readFile(dir_ / "events.txt");
}

TEST_F(HeadlessRun, ASecondCopyOnTheSameRootEndsBeforeItStarts) {
  const fs::path root = makeRoot("root");
  engine::InstanceLock first;
  ASSERT_EQ(first.acquire(root.string(), "VORTELAN"), engine::InstanceLock::Result::Held) << first.error();
  EXPECT_EQ(run("--frames 2 --board present --root " + quoted(root) + " --events " + quoted(dir_ / "events.txt")), 2);
  EXPECT_NE(stderr_.find("vortelan-headless: another copy of the program is running in " + root.string() + "\n"),
            std::string::npos)
      << stderr_;
  EXPECT_EQ(lines(readFile(dir_ / "events.txt")),
            (std::vector<std::string>{"0 log instance: VORTELAN.lock is held by another copy",
                                      "0 log VORTELAN: The game is already running from this directory; this copy ends.",
                                      "0 msgbox VORTELAN The game is already running from this directory; this copy ends."}));
  EXPECT_FALSE(fs::exists(root / "qx.cfg"));
  EXPECT_FALSE(fs::exists(root / "vortelan.log"));

  // Once the first copy has gone, the same run goes ahead.
  first.release();
  EXPECT_EQ(run("--frames 2 --root " + quoted(root)), 0) << stderr_;
  EXPECT_TRUE(fs::exists(root / "qx.cfg"));
}

TEST_F(HeadlessRun, AnEventLogOrDumpThatCannotBeWrittenFailsTheRunWithStatus3) {
  const fs::path root = makeRoot("root");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--events /dev/full", "vortelan-headless: the event log /dev/full could not be written (No space left on device)\n"},
      {"--dump /dev/full", "vortelan-headless: the dump file /dev/full could not be written (No space left on device)\n"},
  };
  ASSERT_TRUE(fs::exists("/dev/full"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(run("--frames 3 --root " + quoted(root) + " " + c.args), 3);
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
  }
}

TEST_F(HeadlessRun, GlRenderWritesA640By480Screenshot) {
  const fs::path root = makeRoot("root");
  const fs::path png = dir_ / "shot.png";
  // Mesa's own allocations are still held at exit: leak checking would fail the run.
  const int status = run("--frames 3 --render gl --screenshot 2:" + quoted(png) + " --screenshot 9:" +
                             quoted(dir_ / "late.png") + " --root " + quoted(root) +
                             " --events " + quoted(dir_ / "events.txt"),
                         "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(status, 0) << stderr_;
  // A frame the run never reached has no picture, and says so.
  EXPECT_FALSE(fs::exists(dir_ / "late.png"));
  EXPECT_NE(stderr_.find("vortelan-headless: no screenshot of frame 9: the run ended after frame 3\n"), std::string::npos)
      << stderr_;
  const std::string bytes = readFile(png);
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
  };
  EXPECT_EQ(be32(16), 640u);  // IHDR width
  EXPECT_EQ(be32(20), 480u);  // IHDR height
  // Colour type 2, RGB: the screen has no transparent parts, whatever blending left in alpha.
  EXPECT_EQ(int(std::uint8_t(bytes[25])), 2);

  // The line naming this machine's OpenGL driver is in stderr, not in the event log.
  const auto events = lines(readFile(dir_ / "events.txt"));
  int driverLines = 0;
  for (const auto& line : lines(stderr_)) {
    if (!harness::namesTheGraphicsDriver(line)) continue;
    ++driverLines;
    EXPECT_FALSE(contains(events, "0 log " + line)) << line;
  }
  EXPECT_EQ(driverLines, 1) << stderr_;
}

// A screenshot that cannot be written whole is named on stderr, leaves the picture that was
// there (and no temporary) and keeps the run's status: a device that is full, and a file
// over the size limit the run is given (a full disk, as far as the writer can tell).
TEST_F(HeadlessRun, AScreenshotThatCannotBeWrittenWholeIsNamedAndLeavesTheOldPicture) {
  const fs::path root = makeRoot("root");
  ASSERT_TRUE(fs::exists("/dev/full"));
  EXPECT_EQ(run("--frames 3 --render gl --screenshot 2:/dev/full --root " + quoted(root), "ASAN_OPTIONS=detect_leaks=0"),
            0);
  EXPECT_NE(stderr_.find("vortelan-headless: screenshot of frame 2: cannot write /dev/full (No space left on device)\n"),
            std::string::npos)
      << stderr_;

  // The title's picture is larger than 32 KiB (64 blocks of 512 bytes); the log, the settings
  // and stderr are not.
  fs::copy_file(fs::path(VT_GAME_DIR) / "qx.p", root / "qx.p");
  const fs::path png = dir_ / "title.png";
  { std::ofstream(png) << "the old picture"; }
  const int status = run("--frames 40 --start 3 --render gl --screenshot 30:" + quoted(png) + " --root " + quoted(root),
                         "trap '' XFSZ; ulimit -f 64; ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(status, 0) << stderr_;
  EXPECT_NE(stderr_.find("vortelan-headless: screenshot of frame 30: " + png.string() + ": cannot write (File too large)\n"),
            std::string::npos)
      << stderr_;
  EXPECT_TRUE(readFile(png) == "the old picture");
  EXPECT_FALSE(fs::exists(png.string() + ".part"));
  // Without the limit the same run writes the whole picture.
  EXPECT_EQ(run("--frames 40 --start 3 --render gl --screenshot 30:" + quoted(png) + " --root " + quoted(root),
                "ASAN_OPTIONS=detect_leaks=0"),
            0);
  EXPECT_GT(fs::file_size(png), 32u * 1024u);
  EXPECT_EQ(readFile(png).substr(1, 3), "PNG");
}

}  // namespace
