// qx.cfg: the 17-byte layout, damaged files, torn writes and where the file lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/trace.h"
#include "app/settings.h"
#include "engine/log.h"
#include "files/support/fifo_guard.h"
#include "input/input_manager.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Bytes kDefaultFile = {0x01, 0x01, 0x01, 0x00, 0x50, 0x64, 0x00, 0x01, 0x02,
                            0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

fs::path makeTemporaryDirectory() {
  std::string pattern = (fs::temp_directory_path() / "vt-settings-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  return made ? fs::path(made) : fs::path();
}

Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::array<int, 8> defaultJoyButtons() { return InputManager().joyButton(); }

// The tests of permission bits mean nothing to root; ctest runs them again as an
// unprivileged user (the settings.unprivileged entry of tests/settings/extra.cmake).
constexpr const char* kRunAsRoot =
    "running as root, whom permission bits do not stop: the ctest entry settings.unprivileged runs this test "
    "as an unprivileged user";

// Each test gets its own directory for qx.cfg and records the "settings" events.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTemporaryDirectory();
    setSettingsDirectory(dir_.string());
    trace::setSink([this](std::string_view kind, std::string_view fields) {
      if (kind == "settings") events_.emplace_back(fields);
    });
    engine::setLogObserver([this](const std::string& line) { logLines_.push_back(line); });
  }
  void TearDown() override {
    engine::setLogObserver(nullptr);
    trace::setSink(nullptr);
    setSettingsDirectory("");
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path file() const { return dir_ / "qx.cfg"; }
  bool logged(const std::string& line) const {
    return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
  }

  fs::path dir_;
  std::vector<std::string> events_;
  std::vector<std::string> logLines_;
};

TEST_F(SettingsFileTest, FirstRunFailsToReadAndWritesTheDefaults) {
  Settings settings;
  std::array<int, 8> joy = defaultJoyButtons();
  EXPECT_TRUE(readSettings(settings, joy));
  EXPECT_FALSE(writeSettings(settings, joy));
  EXPECT_EQ(readBytes(file()), kDefaultFile);
  EXPECT_EQ(events_, (std::vector<std::string>{"read FAIL", "write OK"}));
  EXPECT_FALSE(fs::exists(dir_ / "qx.cfg.tmp"));
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryFieldAndNormalisesBools) {
  // Every field at the top of its range, a bool byte of 07 and unlock bits the game never sets.
  const Bytes stored = {0x03, 0x04, 0x03, 0x02, 0x64, 0x00, 0x0F, 0x0E, 0x0D,
                        0x0C, 0x07, 0x00, 0x01, 0x80, 0x5A, 0xA5, 0x10};
  writeBytes(file(), stored);
  Settings settings;
  std::array<int, 8> joy = defaultJoyButtons();
  ASSERT_FALSE(readSettings(settings, joy));

  EXPECT_EQ(settings.difficulty, 3);
  EXPECT_EQ(settings.extendSetting, 4);
  EXPECT_EQ(settings.missileReload, 3);
  EXPECT_EQ(settings.numberOfLives, 2);
  EXPECT_EQ(settings.musicVolume, 100);
  EXPECT_EQ(settings.soundVolume, 0);
  EXPECT_EQ(joy[kButtonVulcan], 15);
  EXPECT_EQ(joy[kButtonMissile], 14);
  EXPECT_EQ(joy[kButtonBoost], 13);
  EXPECT_EQ(joy[kButtonStart], 12);
  EXPECT_TRUE(settings.analogMove);
  EXPECT_FALSE(settings.upDownReverse);
  EXPECT_EQ(settings.unlockFlags, 0xA55A8001u);
  EXPECT_EQ(settings.highestStage, 16);

  ASSERT_FALSE(writeSettings(settings, joy));
  Bytes expected = stored;
  expected[10] = 0x01;
  EXPECT_EQ(readBytes(file()), expected);
  EXPECT_EQ(events_, (std::vector<std::string>{"read OK", "write OK"}));
}

// Fields out of range take their defaults, the others are kept; a short file leaves the
// fields it does not reach at their current values.
TEST(SettingsDecode, DamagedFilesNeverLeaveTheRanges) {
  struct Case {
    const char* name;
    Bytes bytes;
    Settings expected;
    std::array<int, 4> expectedJoy;  // VULCAN, MISSILE, BOOST, START
  };
  // The values held before the read, all different from the defaults.
  Settings current;
  current.difficulty = 2;
  current.extendSetting = 3;
  current.missileReload = 0;
  current.numberOfLives = 1;
  current.musicVolume = 10;
  current.soundVolume = 20;
  current.analogMove = true;
  current.upDownReverse = true;
  current.unlockFlags = 0x12345678;
  current.highestStage = 9;
  const std::array<int, 4> currentJoy = {7, 6, 5, 4};

  auto with = [&](auto change) {
    Settings s = current;
    change(s);
    return s;
  };
  const Settings defaults;
  const std::vector<Case> cases = {
      {"every field one above its range",
       {0x04, 0x05, 0x04, 0x03, 0x65, 0x65, 0x10, 0x10, 0x10, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11},
       with([&](Settings& s) {
         s = defaults;
       }),
       {0, 1, 2, 3}},
      {"the examples of a damaged file",
       {0x07, 0x01, 0x01, 0x05, 0xC8, 0x64, 0x28, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
       with([&](Settings& s) {
         s = defaults;
       }),
       {0, 1, 2, 3}},
      {"the lowest value of every range",
       {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},
       with([](Settings& s) {
         s.difficulty = s.extendSetting = s.missileReload = s.numberOfLives = 0;
         s.musicVolume = s.soundVolume = 0;
         s.analogMove = s.upDownReverse = false;
         s.unlockFlags = 0;
         s.highestStage = 1;
       }),
       {0, 0, 0, 0}},
      {"five bytes: the joystick buttons onward are kept",
       {0x00, 0x02, 0x03, 0x02, 0x2A},
       with([](Settings& s) {
         s.difficulty = 0;
         s.extendSetting = 2;
         s.missileReload = 3;
         s.numberOfLives = 2;
         s.musicVolume = 42;
       }),
       currentJoy},
      {"fourteen bytes: an unlock word cut short is kept",
       {0x01, 0x01, 0x01, 0x00, 0x50, 0x64, 0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0xFF, 0xFF},
       with([](Settings& s) {
         s.difficulty = s.extendSetting = s.missileReload = 1;
         s.numberOfLives = 0;
         s.musicVolume = 80;
         s.soundVolume = 100;
         s.analogMove = s.upDownReverse = false;
       }),
       {0, 1, 2, 3}},
      {"sixteen bytes: only the highest stage is kept",
       {0x01, 0x01, 0x01, 0x00, 0x50, 0x64, 0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
       with([](Settings& s) {
         s.difficulty = s.extendSetting = s.missileReload = 1;
         s.numberOfLives = 0;
         s.musicVolume = 80;
         s.soundVolume = 100;
         s.analogMove = s.upDownReverse = false;
         s.unlockFlags = 0x80000000u;
       }),
       {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = current;
    std::array<int, 8> joy{};
    for (int i = 0; i < 4; ++i) joy[static_cast<std::size_t>(kButtonVulcan + i)] = currentJoy[static_cast<std::size_t>(i)];
    decodeSettings(c.bytes.data(), c.bytes.size(), s, joy);
    EXPECT_EQ(s.difficulty, c.expected.difficulty);
    EXPECT_EQ(s.extendSetting, c.expected.extendSetting);
    EXPECT_EQ(s.missileReload, c.expected.missileReload);
    EXPECT_EQ(s.numberOfLives, c.expected.numberOfLives);
    EXPECT_EQ(s.musicVolume, c.expected.musicVolume);
    EXPECT_EQ(s.soundVolume, c.expected.soundVolume);
    EXPECT_EQ(s.analogMove, c.expected.analogMove);
    EXPECT_EQ(s.upDownReverse, c.expected.upDownReverse);
    EXPECT_EQ(s.unlockFlags, c.expected.unlockFlags);
    EXPECT_EQ(s.highestStage, c.expected.highestStage);
    EXPECT_EQ((std::array<int, 4>{joy[kButtonVulcan], joy[kButtonMissile], joy[kButtonBoost], joy[kButtonStart]}),
              c.expectedJoy);
  }
}

TEST_F(SettingsFileTest, ShortFileReadsAsFarAsItGoes) {
  writeBytes(file(), {0x03, 0x00});
  Settings settings;
  settings.soundVolume = 55;
  std::array<int, 8> joy = defaultJoyButtons();
  EXPECT_FALSE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 3);
  EXPECT_EQ(settings.extendSetting, 0);
  EXPECT_EQ(settings.soundVolume, 55);
}

TEST_F(SettingsFileTest, LongerFileUsesItsFirstSeventeenBytes) {
  Bytes bytes = kDefaultFile;
  bytes[0] = 0x02;
  bytes.insert(bytes.end(), {0x09, 0x09, 0x09});
  writeBytes(file(), bytes);
  Settings settings;
  std::array<int, 8> joy = defaultJoyButtons();
  EXPECT_FALSE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 2);
  EXPECT_EQ(settings.highestStage, 1);
}

// An empty file holds nothing useful: it reads as a failure, so that start-up writes a fresh one.
TEST_F(SettingsFileTest, EmptyFileIsAFailedReadThatChangesNothing) {
  writeBytes(file(), {});
  Settings settings;
  settings.musicVolume = 33;
  std::array<int, 8> joy = defaultJoyButtons();
  EXPECT_TRUE(readSettings(settings, joy));
  EXPECT_EQ(settings.musicVolume, 33);
  EXPECT_EQ(events_, (std::vector<std::string>{"read FAIL"}));
}

TEST_F(SettingsFileTest, DirectoryNamedLikeTheFileFailsBothWays) {
  fs::create_directory(file());
  Settings settings;
  settings.difficulty = 3;
  std::array<int, 8> joy = defaultJoyButtons();
  EXPECT_TRUE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 3);
  EXPECT_TRUE(writeSettings(settings, joy));
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_FALSE(fs::exists(dir_ / "qx.cfg.tmp"));
  EXPECT_EQ(events_, (std::vector<std::string>{"read FAIL", "write FAIL"}));
}

// The writer goes through qx.cfg.tmp: when that step fails, the old file is left whole.
TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileWhole) {
  Bytes old = kDefaultFile;
  old[0] = 0x03;
  writeBytes(file(), old);
  fs::create_directory(dir_ / "qx.cfg.tmp");
  Settings settings;
  EXPECT_TRUE(writeSettings(settings, defaultJoyButtons()));
  EXPECT_EQ(readBytes(file()), old);
}

// A FIFO named qx.cfg would hold the start for ever waiting for a writer: it is refused
// before it is read, and not replaced either.
TEST_F(SettingsFileTest, FifoNamedLikeTheFileIsRefusedBothWays) {
  testsupport::FifoGuard fifo(file());
  ASSERT_TRUE(fifo.made());
  Settings settings;
  settings.difficulty = 3;
  std::array<int, 8> joy = defaultJoyButtons();
  EXPECT_TRUE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 3);
  EXPECT_TRUE(writeSettings(settings, joy));
  EXPECT_TRUE(fs::is_fifo(file()));
  EXPECT_FALSE(fs::exists(dir_ / "qx.cfg.tmp"));
  EXPECT_EQ(events_, (std::vector<std::string>{"read FAIL", "write FAIL"}));
  EXPECT_TRUE(logged("settings: " + file().string() + " is not a regular file and is not read"));
  EXPECT_TRUE(logged("settings: " + file().string() + " is not a regular file and is not replaced"));
  EXPECT_FALSE(fifo.released());
}

// A qx.cfg that is a link is read through it; a write replaces the link with a file of the
// game's own and leaves the file it named as it was.
TEST_F(SettingsFileTest, FileThatIsALinkIsReplacedNotWrittenThrough) {
  Bytes linked = kDefaultFile;
  linked[0] = 0x03;
  const fs::path target = dir_ / "elsewhere.cfg";
  writeBytes(target, linked);
  fs::create_symlink(target, file());
  Settings settings;
  std::array<int, 8> joy = defaultJoyButtons();
  ASSERT_FALSE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 3);
  settings.difficulty = 0;
  EXPECT_FALSE(writeSettings(settings, joy));
  EXPECT_FALSE(fs::is_symlink(file()));
  EXPECT_EQ(readBytes(file())[0], 0x00);
  EXPECT_EQ(readBytes(target), linked);
}

// A write-protected file is one that cannot be opened for writing: the write fails and the
// file keeps its bytes, although the directory would let a rename replace it.
TEST_F(SettingsFileTest, WriteProtectedFileIsAFailedWriteThatChangesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << kRunAsRoot;
  Bytes old = kDefaultFile;
  old[0] = 0x03;
  writeBytes(file(), old);
  fs::permissions(file(), fs::perms::owner_read);
  EXPECT_TRUE(writeSettings(Settings{}, defaultJoyButtons()));
  EXPECT_EQ(readBytes(file()), old);
  EXPECT_FALSE(fs::exists(dir_ / "qx.cfg.tmp"));
  EXPECT_EQ(events_, (std::vector<std::string>{"write FAIL"}));
}

TEST_F(SettingsFileTest, WriteReplacesTheFileAndAStaleTemporary) {
  writeBytes(file(), {0x03, 0x03, 0x03});
  writeBytes(dir_ / "qx.cfg.tmp", {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                   0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  EXPECT_FALSE(writeSettings(Settings{}, defaultJoyButtons()));
  EXPECT_EQ(readBytes(file()), kDefaultFile);
  EXPECT_FALSE(fs::exists(dir_ / "qx.cfg.tmp"));
}

// Without a pinned directory the file lives in the current directory, or in the user's
// configuration directory when the current directory takes no new files.
class SettingsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDirectory_ = fs::current_path();
    base_ = makeTemporaryDirectory();
    root_ = base_ / "root";
    fs::create_directory(root_);
    fs::current_path(root_);
    saveVariable("XDG_CONFIG_HOME", savedXdg_, hadXdg_);
    saveVariable("HOME", savedHome_, hadHome_);
    setSettingsDirectory("");
  }
  void TearDown() override {
    setDirectoryWritableProbe(nullptr);
    setSettingsDirectory("");
    fs::current_path(previousDirectory_);
    restoreVariable("XDG_CONFIG_HOME", savedXdg_, hadXdg_);
    restoreVariable("HOME", savedHome_, hadHome_);
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, ignored);
    fs::remove_all(base_, ignored);
  }
  static void saveVariable(const char* name, std::string& value, bool& had) {
    const char* v = std::getenv(name);
    had = v != nullptr;
    value = v ? v : "";
  }
  static void restoreVariable(const char* name, const std::string& value, bool had) {
    if (had) {
      ::setenv(name, value.c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Reads (failing), writes the defaults, then reads them back from wherever they went.
  void expectFileLivesIn(const fs::path& directory) {
    Settings settings;
    std::array<int, 8> joy = defaultJoyButtons();
    EXPECT_EQ(fs::path(settingsFilePath()), directory / "qx.cfg");
    EXPECT_TRUE(readSettings(settings, joy));
    EXPECT_FALSE(writeSettings(settings, joy));
    EXPECT_EQ(readBytes(directory / "qx.cfg"), kDefaultFile);
    settings.difficulty = 0;
    EXPECT_FALSE(readSettings(settings, joy));
    EXPECT_EQ(settings.difficulty, 1);
  }

  fs::path previousDirectory_, base_, root_;
  std::string savedXdg_, savedHome_;
  bool hadXdg_ = false, hadHome_ = false;
};

bool neverWritable(const std::string&) { return false; }

// An operator's qx.cfg in a read-only root is read as long as the fallback holds none;
// writes go to the fallback, which is read from then on, and the root's file is kept.
TEST_F(SettingsLocationTest, ReadOnlyRootsOwnFileIsReadUntilTheFallbackHoldsOne) {
  ::setenv("XDG_CONFIG_HOME", (base_ / "xdg").c_str(), 1);
  setDirectoryWritableProbe(neverWritable);
  Bytes operators = kDefaultFile;
  operators[0] = 0x03;
  writeBytes(root_ / "qx.cfg", operators);
  const fs::path fallback = base_ / "xdg" / "vortelan" / "qx.cfg";

  Settings settings;
  std::array<int, 8> joy = defaultJoyButtons();
  ASSERT_FALSE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 3);
  EXPECT_EQ(fs::path(settingsFilePath()), fallback);

  settings.difficulty = 2;
  ASSERT_FALSE(writeSettings(settings, joy));
  EXPECT_EQ(readBytes(root_ / "qx.cfg"), operators);
  EXPECT_EQ(readBytes(fallback)[0], 0x02);
  settings.difficulty = 0;
  ASSERT_FALSE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 2);
}

// A stale directory named like the temporary does not make a writable root look read-only:
// the root's qx.cfg is still the one read, and a write fails with a log line naming what is
// in the way rather than going to the fallback, where the next start would never read it.
TEST_F(SettingsLocationTest, StaleTemporaryDirectoryDoesNotHideTheRootsFile) {
  ::setenv("XDG_CONFIG_HOME", (base_ / "xdg").c_str(), 1);
  fs::create_directory(root_ / "qx.cfg.tmp");
  Bytes stored = kDefaultFile;
  stored[0] = 0x03;
  writeBytes(root_ / "qx.cfg", stored);
  std::vector<std::string> lines;
  engine::setLogObserver([&](const std::string& line) { lines.push_back(line); });

  EXPECT_EQ(fs::path(settingsFilePath()), root_ / "qx.cfg");
  Settings settings;
  std::array<int, 8> joy = defaultJoyButtons();
  ASSERT_FALSE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 3);
  settings.difficulty = 0;
  EXPECT_TRUE(writeSettings(settings, joy));
  engine::setLogObserver(nullptr);

  EXPECT_EQ(readBytes(root_ / "qx.cfg"), stored);
  EXPECT_TRUE(fs::is_directory(root_ / "qx.cfg.tmp"));
  EXPECT_FALSE(fs::exists(base_ / "xdg"));
  const std::string report = "settings: " + (root_ / "qx.cfg.tmp").string() +
                             " is in the way (not a file of the game's); qx.cfg is not saved until it is removed";
  EXPECT_NE(std::find(lines.begin(), lines.end(), report), lines.end()) << report;
}

// A stale qx.cfg.tmp that is a link (symbolic or hard) is removed, never written through:
// neither deciding where the file lives nor the first write touches the file it names, nor
// creates one where a dangling link points.
TEST_F(SettingsLocationTest, StaleTemporaryLinksAreRemovedNotWrittenThrough) {
  ::setenv("XDG_CONFIG_HOME", (base_ / "xdg").c_str(), 1);
  const fs::path temporary = root_ / "qx.cfg.tmp";
  const fs::path victim = base_ / "victim";
  const fs::path missing = base_ / "missing";
  for (const char* kind : {"symbolic link", "dangling symbolic link", "hard link"}) {
    SCOPED_TRACE(kind);
    const std::string k = kind;
    writeBytes(victim, {0x11, 0x22, 0x33});
    fs::remove(root_ / "qx.cfg");
    if (k == "symbolic link") fs::create_symlink(victim, temporary);
    if (k == "dangling symbolic link") fs::create_symlink(missing, temporary);
    if (k == "hard link") fs::create_hard_link(victim, temporary);
    setDirectoryWritableProbe(nullptr);  // decide afresh, as a new start does

    expectFileLivesIn(root_);
    EXPECT_EQ(readBytes(victim), (Bytes{0x11, 0x22, 0x33}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
    EXPECT_FALSE(fs::exists(missing));
  }
}

TEST_F(SettingsLocationTest, WritableRootKeepsTheFile) {
  ::setenv("XDG_CONFIG_HOME", (base_ / "xdg").c_str(), 1);
  expectFileLivesIn(fs::current_path());
  EXPECT_FALSE(fs::exists(base_ / "xdg"));
}

TEST_F(SettingsLocationTest, ReadOnlyRootFallsBackToXdgConfigHome) {
  ::setenv("XDG_CONFIG_HOME", (base_ / "xdg").c_str(), 1);
  setDirectoryWritableProbe(neverWritable);
  expectFileLivesIn(base_ / "xdg" / "vortelan");
  EXPECT_FALSE(fs::exists(root_ / "qx.cfg"));
}

TEST_F(SettingsLocationTest, ReadOnlyRootWithoutXdgUsesHomeConfig) {
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", (base_ / "home").c_str(), 1);
  setDirectoryWritableProbe(neverWritable);
  expectFileLivesIn(base_ / "home" / ".config" / "vortelan");
}

TEST_F(SettingsLocationTest, RelativeXdgConfigHomeIsIgnored) {
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  ::setenv("HOME", (base_ / "home").c_str(), 1);
  EXPECT_EQ(fs::path(settingsFallbackDirectory()), base_ / "home" / ".config" / "vortelan");
}

// The real probe: a directory without write permission. Root writes through permission
// bits, so there the probe's seam above is what covers the fallback.
TEST_F(SettingsLocationTest, ActualReadOnlyDirectoryIsDetected) {
  if (::geteuid() == 0) GTEST_SKIP() << kRunAsRoot;
  ::setenv("XDG_CONFIG_HOME", (base_ / "xdg").c_str(), 1);
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(fs::path(settingsFilePath()), base_ / "xdg" / "vortelan" / "qx.cfg");
}

// The same with the real probe: an operator's file in a directory without write permission.
TEST_F(SettingsLocationTest, ActualReadOnlyDirectorysOwnFileIsRead) {
  if (::geteuid() == 0) GTEST_SKIP() << kRunAsRoot;
  ::setenv("XDG_CONFIG_HOME", (base_ / "xdg").c_str(), 1);
  Bytes operators = kDefaultFile;
  operators[0] = 0x03;
  writeBytes(root_ / "qx.cfg", operators);
  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
  Settings settings;
  std::array<int, 8> joy = defaultJoyButtons();
  ASSERT_FALSE(readSettings(settings, joy));
  EXPECT_EQ(settings.difficulty, 3);
  EXPECT_FALSE(writeSettings(settings, joy));
  EXPECT_EQ(readBytes(base_ / "xdg" / "vortelan" / "qx.cfg"), operators);
}

}  // namespace
