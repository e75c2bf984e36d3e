// Start-up that cannot go on: another copy holding the single-instance lock where qx.cfg is
// written, or devices that fail. Nothing is touched then, and the game's exit status says so.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "app/application.h"
#include "app/settings.h"
#include "app/task.h"
#include "app/task_list.h"
#include "common/test_directory.h"
#include "engine/app.h"
#include "engine/instance_lock.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using engine::InstanceLock;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A first screen that ends the program in its first frame, after looking at the lock.
constexpr int kQuitKind = 62;
fs::path lockSeenFrom;
InstanceLock::Result lockSeen = InstanceLock::Result::Unavailable;

class QuitTask : public Task {
 public:
  bool update() override {
    InstanceLock probe;
    lockSeen = probe.acquire(lockSeenFrom.string(), "VORTELAN");
    engine::app::requestQuit();
    return false;
  }
  void draw() override {}
  const char* name() const override { return "QuitTask"; }
};

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDirectory_ = fs::current_path();
    dir_ = testsupport::freshTestDirectory("vt_start");
    root_ = dir_ / "root";
    fs::create_directories(root_);
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    hadXdg_ = xdg != nullptr;
    if (xdg) previousXdg_ = xdg;
    engine::setLogObserver([this](const std::string& line) { log_.push_back(line); });
    registerTaskFactory(kQuitKind, [](int, int) -> std::unique_ptr<Task> { return std::make_unique<QuitTask>(); });
  }
  void TearDown() override {
    registerTaskFactory(kQuitKind, nullptr);
    engine::setLogObserver({});
    application::setInstanceLockDirectory("");
    setSettingsDirectory("");
    if (hadXdg_) {
      ::setenv("XDG_CONFIG_HOME", previousXdg_.c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    fs::current_path(previousDirectory_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  static engine::AppSettings headless(const fs::path& root) {
    engine::AppSettings settings = application::initSettings();
    settings.video = engine::VideoBackend::Null;
    settings.audio = engine::AudioBackend::Manual;
    settings.dataRoot = root.string() + "/";
    settings.deterministicWorkers = true;
    return settings;
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : log_) {
      if (l == line) return true;
    }
    return false;
  }

  fs::path dir_, root_, previousDirectory_;
  bool hadXdg_ = false;
  std::string previousXdg_;
  std::vector<std::string> log_;
};

TEST_F(StartUp, AnotherCopyHoldingTheLockWhereQxCfgIsWrittenStopsTheStart) {
  struct Case {
    const char* what;
    fs::path dataRoot;
    fs::path pinned;     // the harness's choice, when set
    fs::path lockedDir;  // where the other copy holds the lock
  };
  const Case cases[] = {
      {"a root that takes new files", root_, {}, root_},
      // sysfs takes no new files, even from root: qx.cfg goes to the fallback, and so the lock.
      {"a root that takes no new files", "/sys", {}, dir_ / "config" / "vortelan"},
      {"a directory pinned for qx.cfg", root_, dir_ / "pinned", dir_ / "pinned"},
  };
  ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  std::ofstream(root_ / "vortelan.log") << "the first copy's log\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    fs::create_directories(c.lockedDir);
    application::setInstanceLockDirectory(c.pinned.string());
    InstanceLock other;
    ASSERT_EQ(other.acquire(c.lockedDir.string(), "VORTELAN"), InstanceLock::Result::Held) << other.error();

    EXPECT_FALSE(application::runMain(headless(c.dataRoot), application::FirstTask{kQuitKind}));
    EXPECT_EQ(application::lastStartFailure(), application::StartFailure::AnotherCopyRuns);
    EXPECT_TRUE(logged("instance: " + (c.lockedDir / "VORTELAN.lock").string() + " is held by another copy"))
        << ::testing::PrintToString(log_);
    EXPECT_TRUE(logged("VORTELAN: The game is already running from this directory; this copy ends."));
    // Stopped before the engine: the first copy's log is not truncated, qx.cfg not looked for.
    EXPECT_EQ(readFile(root_ / "vortelan.log"), "the first copy's log\n");
    EXPECT_FALSE(fs::exists(root_ / "qx.cfg"));
    EXPECT_FALSE(fs::exists(root_ / "qx.cfg.tmp"));
  }
}

TEST_F(StartUp, RunMainHoldsTheLockWhileItRunsAndSaysWhetherItStarted) {
  lockSeenFrom = root_;
  lockSeen = InstanceLock::Result::Unavailable;
  EXPECT_TRUE(application::runMain(headless(root_), application::FirstTask{kQuitKind}));
  EXPECT_EQ(application::lastStartFailure(), application::StartFailure::None);
  EXPECT_EQ(lockSeen, InstanceLock::Result::HeldByOther);
  InstanceLock after;
  EXPECT_EQ(after.acquire(root_.string(), "VORTELAN"), InstanceLock::Result::Held);
  after.release();

  // Devices that cannot start: a root that does not exist.
  EXPECT_FALSE(application::runMain(headless(dir_ / "missing"), application::FirstTask{kQuitKind}));
  EXPECT_EQ(application::lastStartFailure(), application::StartFailure::Devices);
}

// The game program itself, copied into a root of its own (its data root is its directory).
TEST_F(StartUp, TheGameEndsWithStatus1WhenItCannotStart) {
  const fs::path game = root_ / "vortelan";
  fs::copy_file(VT_GAME, game);
  fs::permissions(game, fs::perms::owner_exec, fs::perm_options::add);
  auto run = [&](std::string& output) {
    // No video driver: the start fails before any window or message box could block.
    const std::string command = "SDL_VIDEODRIVER=nosuchdriver SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                                game.string() + "' >'" + (dir_ / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output = readFile(dir_ / "out.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string output;
  EXPECT_EQ(run(output), 1) << output;
  EXPECT_NE(output.find("The video device cannot be started"), std::string::npos) << output;

  std::ofstream(root_ / "vortelan.log") << "the first copy's log\n";
  InstanceLock first;
  ASSERT_EQ(first.acquire(root_.string(), "VORTELAN"), InstanceLock::Result::Held);
  EXPECT_EQ(run(output), 1) << output;
  EXPECT_NE(output.find("VORTELAN: The game is already running from this directory; this copy ends.\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("video"), std::string::npos) << output;
  EXPECT_EQ(readFile(root_ / "vortelan.log"), "the first copy's log\n");
  EXPECT_FALSE(fs::exists(root_ / "qx.cfg"));
}

}  // namespace
