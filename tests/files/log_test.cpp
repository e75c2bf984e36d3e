// The log file and its fallback, message boxes in the headless backend, and plug-in
// libraries that load or do not.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/library.h"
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
