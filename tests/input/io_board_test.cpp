// The IoBoard against the fixture plug-in (tests/fixtures/board), which logs every call,
// its loading and its unloading to a file, and against stand-in entry points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/trace.h"
#include "engine/library.h"
#include "engine/log.h"
#include "input/io_board.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines readLines(const fs::path& path) {
  Lines lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Collects the harness events "lamp" and "board" as "kind fields".
class EventRecorder {
 public:
  EventRecorder() {
    trace::setSink([this](std::string_view kind, std::string_view fields) {
      if (kind == "lamp" || kind == "board") lines.push_back(std::string(kind) + " " + std::string(fields));
    });
  }
  ~EventRecorder() { trace::setSink(nullptr); }
  Lines lines;
};

bool engineLoadsLibraries() {
  void* libc = engine::library::open("libc.so.6");
  if (!libc) return false;
  engine::library::close(libc);
  return true;
}

class IoBoardPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-board-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    callLog_ = dir_ / "calls.txt";
    ::setenv("QXU_FIXTURE_LOG", callLog_.c_str(), 1);
    ::setenv("QXU_FIXTURE_BUTTONS", "3", 1);
  }
  void TearDown() override {
    ::unsetenv("QXU_FIXTURE_LOG");
    ::unsetenv("QXU_FIXTURE_BUTTONS");
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  static std::string plugin(const std::string& variant) {
    return std::string(VT_BOARD_FIXTURE_DIR) + "/" + variant + "/" + ioBoardLibraryName();
  }

  fs::path dir_, callLog_;
};

// Every variant goes through the boot screen's start, two lamps, a button read and exit.
TEST_F(IoBoardPluginTest, CallSequencesOfEveryVariant) {
  struct Case {
    const char* variant;
    bool presentWhenLoaded;
    bool started;
    Lines calls;   // what the plug-in saw, in order
    Lines events;  // what the event log shows
  };
  const Case cases[] = {
      {"present",
       true,
       true,
       {"load", "start 0", "send 17", "send 11", "getButtons 3", "send 10", "send 16", "close", "unload"},
       {"board start 0", "lamp 17", "lamp 11", "board buttons 3", "lamp 10", "lamp 16", "board close"}},
      {"fail-start", true, false, {"load", "start 0", "unload"}, {"board start 1"}},
      {"missing-entry", false, false, {"load", "unload"}, {}},
      {"none", false, false, {}, {}},
  };
  ASSERT_TRUE(engineLoadsLibraries()) << "engine::library cannot load libc.so.6";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    fs::remove(callLog_);
    EventRecorder recorder;
    std::uint8_t buttons = 0xFF;
    {
      IoBoard board(plugin(c.variant));
      EXPECT_EQ(board.present(), c.presentWhenLoaded);
      EXPECT_EQ(board.startBoard(), c.started);
      EXPECT_EQ(board.present(), c.started);
      board.sendLamp(kLampAfterStart);
      board.sendLamp(kLampAllOn);
      buttons = board.readButtons();
    }
    EXPECT_EQ(buttons, c.started ? 3 : 0);
    EXPECT_EQ(readLines(callLog_), c.calls);
    EXPECT_EQ(recorder.lines, c.events);
  }
}

// A board that was loaded but never started still switches its lamps off and closes.
TEST_F(IoBoardPluginTest, LoadedButNeverStartedClosesAtExit) {
  { IoBoard board(plugin("present")); }
  EXPECT_EQ(readLines(callLog_), (Lines{"load", "send 10", "send 16", "close", "unload"}));
}

// A plug-in without all four entry points is unloaded at once, not only at exit.
TEST_F(IoBoardPluginTest, MissingEntryPointUnloadsAtOnce) {
  IoBoard board(plugin("missing-entry"));
  EXPECT_EQ(readLines(callLog_), (Lines{"load", "unload"}));
}

// A start that never returns: the board gives up after the timeout, counts as failed, says
// so in the log, and gets no further call, not even at exit; the library stays loaded,
// since the abandoned thread is still inside it.
TEST_F(IoBoardPluginTest, AStartThatNeverReturnsIsAbandonedAfterItsTimeout) {
  Lines logLines;
  engine::setLogObserver([&logLines](const std::string& line) { logLines.push_back(line); });
  {
    IoBoard board(plugin("stuck-start"));
    ASSERT_TRUE(board.present());
    EXPECT_FALSE(board.startBoard(200));
    EXPECT_FALSE(board.present());
    EXPECT_TRUE(board.startAbandoned());
    board.sendLamp(kLampAllOn);
    EXPECT_EQ(board.readButtons(), 0);
  }
  engine::setLogObserver(nullptr);
  // The library is loaded once per process (it is never unloaded), so a repeated run of
  // this test sees no second "load".
  Lines calls = readLines(callLog_);
  if (!calls.empty() && calls.front() == "load") calls.erase(calls.begin());
  EXPECT_EQ(calls, Lines{"start 0"});
  EXPECT_EQ(logLines, Lines{"board: qxu_start did not return within 200 ms; running without the board "
                            "(the plug-in is abandoned)"});
}

// Failures that leave the board out each say why in the log, a missing plug-in as the plain
// information that the game runs stand-alone.
TEST_F(IoBoardPluginTest, AFailedStartAndAMissingPlugInEachLogOneLine) {
  struct Case {
    const char* variant;
    Lines lines;
  };
  const Case cases[] = {
      {"fail-start", {"board: qxu_start failed (it returned 1); running without the board"}},
      {"none", {"board: no qxusb.so beside the program; running stand-alone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    Lines logLines;
    engine::setLogObserver([&logLines](const std::string& line) { logLines.push_back(line); });
    {
      IoBoard board(plugin(c.variant));
      board.startBoard();
    }
    engine::setLogObserver(nullptr);
    EXPECT_EQ(logLines, c.lines);
  }
}

// Stand-in entry points, as the harness's --board option installs them.
Lines& standInCalls() {
  static Lines calls;
  return calls;
}
int standInStartResult = 0;

IoBoard::EntryPoints standIn() {
  IoBoard::EntryPoints e;
  e.start = [](int argument) {
    standInCalls().push_back("start " + std::to_string(argument));
    return standInStartResult;
  };
  e.close = [] { standInCalls().push_back("close"); };
  e.send = [](int command) { standInCalls().push_back("send " + std::to_string(command)); };
  e.getButtons = [](unsigned char* buttons) {
    *buttons = 0;
    standInCalls().push_back("getButtons");
  };
  return e;
}

TEST(IoBoardStandIn, SingletonUsesTheInstalledStandInAndShutsDownInOrder) {
  standInCalls().clear();
  standInStartResult = 0;
  EventRecorder recorder;
  installIoBoardStandIn(standIn());
  // Every call goes through the accessor: a board made anew by a later call would close the
  // first one, or would not be started, and the calls below would show it.
  EXPECT_TRUE(ioBoard().startBoard());
  ioBoard().sendLamp(kLampAllBlink);
  EXPECT_EQ(ioBoard().readButtons(), 0);
  shutdownIoBoard();
  EXPECT_EQ(standInCalls(), (Lines{"start 0", "send 12", "getButtons", "send 10", "send 16", "close"}));
  // A zero button byte is not an event.
  EXPECT_EQ(recorder.lines, (Lines{"board start 0", "lamp 12", "lamp 10", "lamp 16", "board close"}));

  // After a shutdown the next use starts over; a failed start sends nothing at exit.
  standInCalls().clear();
  standInStartResult = 1;
  EXPECT_FALSE(ioBoard().startBoard());
  ioBoard().sendLamp(kLampAllOff);
  shutdownIoBoard();
  EXPECT_EQ(standInCalls(), (Lines{"start 0"}));
}

TEST(IoBoardStandIn, IncompleteEntryPointsAreAbsent) {
  standInCalls().clear();
  IoBoard::EntryPoints e = standIn();
  e.getButtons = nullptr;
  {
    IoBoard board(e);
    EXPECT_FALSE(board.present());
    EXPECT_FALSE(board.startBoard());
    board.sendLamp(kLampAllOn);
  }
  EXPECT_EQ(standInCalls(), Lines{});
}

}  // namespace
