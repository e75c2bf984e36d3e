// The log file and its fallback, message boxes in the headless backend, and plug-in
// libraries that load or do not.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/library.h"
#include "files/support/fifo_guard.h"
#include "files/support/files_engine.h"

namespace {

using filestest::FilesEngine;

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Log : public FilesEngine {};

TEST_F(Log, LinesGoToTheLogFileInTheRootAndToTheObserver) {
  ASSERT_TRUE(start());
  logLines_.clear();
  engine::log("stage %d of %s", 3, "eighteen");
  engine::logText("a line\twith a tab");
  ASSERT_EQ(logLines_.size(), 2u);
  EXPECT_EQ(logLines_[0], "stage 3 of eighteen");
  EXPECT_EQ(logLines_[1], "a line\twith a tab");
  const std::string file = readAll(root_ / "vortelan.log");
  EXPECT_NE(file.find("stage 3 of eighteen\na line\twith a tab\n"), std::string::npos);
}

TEST_F(Log, LongLinesAreWrittenWhole) {
  ASSERT_TRUE(start());
  logLines_.clear();
  const std::string longText(5000, 'k');
  engine::log("<%s>", longText.c_str());
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_EQ(logLines_[0], "<" + longText + ">");
}

TEST_F(Log, AnUnwritableRootSendsTheLogToTheStateDirectory) {
  // A directory in the way makes the root's log unwritable even for root.
  std::filesystem::create_directories(root_ / "vortelan.log");
  const std::filesystem::path state = root_ / "state";
  const char* previous = std::getenv("XDG_STATE_HOME");
  const std::string saved = previous ? previous : "";
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  const bool started = start();
  engine::log("where am I");
  stop();
  if (previous) ::setenv("XDG_STATE_HOME", saved.c_str(), 1); else ::unsetenv("XDG_STATE_HOME");
  ASSERT_TRUE(started);
  EXPECT_NE(readAll(state / "vortelan" / "vortelan.log").find("where am I\n"), std::string::npos);
}

// A vortelan.log in the root that the game did not make is refused and left as it is: a
// link would have the start truncate the file it names (or create one where it points), a
// FIFO would hold the start for ever. The log goes to the state directory instead, and
// says why.
TEST_F(Log, ARootLogThatIsNoFileOfTheGamesIsRefusedAndLeftAlone) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* refusal;
  };
  const Case cases[] = {
      {"symbolic link to a file", "is a symbolic link and is not written through"},
      {"symbolic link to nothing", "is a symbolic link and is not written through"},
      {"hard link to a file", "has another name (a hard link) and is not written through"},
      {"FIFO", "is not a regular file and is not written"},
  };
  const char* previous = std::getenv("XDG_STATE_HOME");
  const std::string saved = previous ? previous : "";
  const fs::path log = root_ / "vortelan.log";
  const fs::path victim = root_ / "victim.txt";
  const fs::path missing = root_ / "missing.txt";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    fs::remove(log);
    writeFile("victim.txt", "keep me");
    std::unique_ptr<testsupport::FifoGuard> fifo;
    if (what == "symbolic link to a file") fs::create_symlink(victim, log);
    if (what == "symbolic link to nothing") fs::create_symlink(missing, log);
    if (what == "hard link to a file") fs::create_hard_link(victim, log);
    if (what == "FIFO") fifo = std::make_unique<testsupport::FifoGuard>(log);
    const fs::path state = root_ / ("state" + std::to_string(n++));
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    logLines_.clear();
    const bool started = start();
    engine::log("where am I");
    stop();

    EXPECT_TRUE(started);
    EXPECT_EQ(readAll(victim), "keep me");
    EXPECT_FALSE(fs::exists(missing));
    const std::string refusal = "log: " + log.string() + " " + c.refusal;
    EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), refusal), logLines_.end()) << refusal;
    const std::string fallback = readAll(state / "vortelan" / "vortelan.log");
    EXPECT_NE(fallback.find(refusal + "\n"), std::string::npos);
    EXPECT_NE(fallback.find("where am I\n"), std::string::npos);
    if (fifo) {
      EXPECT_FALSE(fifo->released());
    }
  }
  if (previous) {
    ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
}

// The last run's log is kept as vortelan.log.1, by moving names only: whatever stood at .1
// as a file or a link is replaced (the file a link names keeps its bytes), a directory there
// is left alone and the log is emptied instead, and a log the game refuses is not moved.
TEST_F(Log, ThePreviousRunsLogIsKeptAsLog1WithoutWritingThroughALink) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* previousLog;    // at vortelan.log before the start ("" for a link to the victim)
    const char* expectedLog1;   // at vortelan.log.1 after it; nullptr: not a regular file
    bool refusedLine;           // a line says the previous log is not kept
  };
  const Case cases[] = {
      {"nothing at .1", "last run\n", "last run\n", false},
      {"an older log at .1", "last run\n", "last run\n", false},
      {"a link to a file at .1", "last run\n", "last run\n", false},
      {"a directory at .1", "last run\n", nullptr, true},
      {"an empty log", "", "older run\n", false},
      {"a link at vortelan.log", nullptr, "older run\n", false},
  };
  const fs::path log = root_ / "vortelan.log";
  const fs::path previous = root_ / "vortelan.log.1";
  const fs::path victim = root_ / "victim.txt";
  // A refused log goes to the state directory: the test's own.
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const std::string saved = savedState ? savedState : "";
  ::setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    fs::remove_all(log);
    fs::remove_all(previous);
    writeFile("victim.txt", "keep me");
    if (what != "nothing at .1") writeFile("vortelan.log.1", "older run\n");
    if (what == "a link to a file at .1") {
      fs::remove(previous);
      fs::create_symlink(victim, previous);
    }
    if (what == "a directory at .1") {
      fs::remove(previous);
      fs::create_directory(previous);
    }
    if (c.previousLog) {
      writeFile("vortelan.log", c.previousLog);
    } else {
      fs::create_symlink(victim, log);
    }
    logLines_.clear();
    ASSERT_TRUE(start());
    engine::log("this run");
    stop();

    EXPECT_EQ(readAll(victim), "keep me");
    if (c.expectedLog1) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(previous)));
      EXPECT_EQ(readAll(previous), c.expectedLog1);
    } else {
      EXPECT_TRUE(fs::is_directory(previous));
    }
    if (c.previousLog) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(log)));
      const std::string now = readAll(log);
      EXPECT_EQ(now.find("last run"), std::string::npos);
      EXPECT_NE(now.find("this run\n"), std::string::npos);
    }
    const std::string refusal = "log: " + previous.string() + " is not a regular file; the previous log is not kept";
    EXPECT_EQ(std::find(logLines_.begin(), logLines_.end(), refusal) != logLines_.end(), c.refusedLine);
  }
  if (savedState) {
    ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
}

TEST_F(Log, HeadlessMessageBoxesAreReportedAndLoggedWithoutBlocking) {
  ASSERT_TRUE(start());
  std::vector<std::pair<std::string, std::string>> boxes;
  engine::setMessageBoxObserver([&](const std::string& c, const std::string& t) { boxes.emplace_back(c, t); });
  logLines_.clear();
  engine::messageBox("VORTELAN", "s/qx.lua NotFound.");
  engine::setMessageBoxObserver(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "VORTELAN");
  EXPECT_EQ(boxes[0].second, "s/qx.lua NotFound.");
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("s/qx.lua NotFound."), std::string::npos);
}

TEST(Library, LoadsEntryPointsAndFailsCleanly) {
  void* missing = engine::library::open("/nonexistent/qxusb.so");
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(engine::library::open(""), nullptr);
  EXPECT_EQ(engine::library::symbol(nullptr, "qxu_start"), nullptr);
  engine::library::close(nullptr);

  void* libm = engine::library::open("libm.so.6");
  ASSERT_NE(libm, nullptr);
  using Cos = double (*)(double);
  auto cosine = reinterpret_cast<Cos>(engine::library::symbol(libm, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(engine::library::symbol(libm, "qxu_no_such_entry"), nullptr);
  engine::library::close(libm);
}

}  // namespace
