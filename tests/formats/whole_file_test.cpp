// The one atomic file writer of the build tools writes every file beside its target and
// renames it into place only once it was written whole: a write that fails (here: the disk
// takes no more than 100 bytes) leaves the file that was there before untouched and no scrap
// beside it, and says so naming the file. Its temporary file is its own: a link planted
// there is replaced, never written through.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/whole_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vt_whole_file_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  Bytes read(const fs::path& p) {
    Bytes b;
    EXPECT_TRUE(formats::readFile(p.string(), b)) << p;
    return b;
  }
  fs::path dir_;
};

using WholeFileDeathTest = WholeFile;

TEST_F(WholeFileDeathTest, AWriteTheDiskCannotHoldKeepsTheOldFileAndSaysWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = (dir_ / "asset.png").string();
  const Bytes old = {'o', 'l', 'd'};
  std::string error;
  ASSERT_TRUE(formats::writeFileAtomic(path, old, error)) << error;
  // Small writes wait in the stream's buffer: they only reach the disk when the file is closed.
  const Bytes contents(500, 0x5A);
  // In a child process: the size limit must not reach the rest of the tests.
  auto failingWrite = [&] {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
    std::string why;
    const bool written = formats::writeFileAtomic(path, contents, why);
    Bytes now;
    const bool kept = formats::readFile(path, now) && now == old;
    const bool named = why.rfind(path + ": ", 0) == 0;
    std::_Exit(!written && kept && named && !fs::exists(path + ".part") ? 0 : 1);
  };
  EXPECT_EXIT(failingWrite(), ::testing::ExitedWithCode(0), "")
      << "reported success, replaced the old file with a cut-off one or gave no reason naming it";
  EXPECT_EQ(read(path), old);
}

TEST_F(WholeFile, WritesThroughNoLinkAndReplacesAStaleTemporary) {
  const fs::path victim = dir_ / "victim.txt";
  const fs::path target = dir_ / "sub" / "asset.bin";  // its directory is made on the way
  fs::create_directories(target.parent_path());
  ASSERT_TRUE(formats::writeFileAtomic(victim.string(), Bytes{'v'}));
  fs::create_symlink(victim, target.string() + ".part");
  std::string error;
  ASSERT_TRUE(formats::writeFileAtomic(target.string(), Bytes{1, 2, 3}, error)) << error;
  EXPECT_EQ(read(target), (Bytes{1, 2, 3}));
  EXPECT_EQ(read(victim), Bytes{'v'}) << "the link's target was written";
  EXPECT_FALSE(fs::exists(fs::symlink_status(target.string() + ".part")));

  // A target that is itself a link is replaced by the file, the link's target left alone.
  const fs::path linked = dir_ / "linked.bin";
  fs::create_symlink(victim, linked);
  ASSERT_TRUE(formats::writeFileAtomic(linked.string(), Bytes{'v'}, error)) << error;
  EXPECT_FALSE(fs::is_symlink(linked));
  EXPECT_EQ(read(victim), Bytes{'v'});
}

TEST_F(WholeFile, AnUnchangedFileIsNotTouchedAndFailuresNameTheFile) {
  const fs::path path = dir_ / "same.bin";
  ASSERT_TRUE(formats::writeFileAtomic(path.string(), Bytes{7, 7}));
  const auto stamp = fs::last_write_time(path) - std::chrono::hours(1);
  fs::last_write_time(path, stamp);
  ASSERT_TRUE(formats::writeFileAtomic(path.string(), Bytes{7, 7}));
  EXPECT_EQ(fs::last_write_time(path), stamp) << "the build would redo what depends on it";

  // A directory where the file should go, and a file where its directory should be.
  fs::create_directories(dir_ / "taken");
  fs::create_directories(dir_ / "taken" / "inner");
  ASSERT_TRUE(formats::writeFileAtomic((dir_ / "plain").string(), Bytes{1}));
  for (const fs::path& bad : {dir_ / "taken", dir_ / "plain" / "below.bin"}) {
    std::string error;
    EXPECT_FALSE(formats::writeFileAtomic(bad.string(), Bytes{1}, error)) << bad;
    EXPECT_EQ(error.rfind(bad.string() + ": ", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(bad.string() + ".part")) << bad;
  }
  Bytes none;
  EXPECT_FALSE(formats::readFile((dir_ / "missing").string(), none));
}

}  // namespace
