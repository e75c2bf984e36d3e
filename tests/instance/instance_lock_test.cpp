// The single-instance lock: one holder at a time, across processes too; the file is made
// safely and never truncated; names that are not a plain file give no lock and no harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/test_directory.h"
#include "engine/instance_lock.h"

namespace {

namespace fs = std::filesystem;
using engine::InstanceLock;
using Result = InstanceLock::Result;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a lock taken in a child process reports: the real second copy.
Result acquireInAnotherProcess(const fs::path& directory) {
  const pid_t child = ::fork();
  if (child == 0) {
    InstanceLock lock;
    ::_exit(static_cast<int>(lock.acquire(directory.string(), "VORTELAN")));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? static_cast<Result>(WEXITSTATUS(status)) : Result::Unavailable;
}

TEST(InstanceLock, OneHolderAtATimeInThisProcessAndInAnother) {
  const fs::path dir = testsupport::freshTestDirectory("vt_lock");
  InstanceLock first;
  ASSERT_EQ(first.acquire(dir.string(), "VORTELAN"), Result::Held) << first.error();
  EXPECT_TRUE(first.held());
  EXPECT_EQ(first.path(), (dir / "VORTELAN.lock").string());

  // The file is new, empty and 0644 (less the umask): readable by all, written by none.
  struct stat info {};
  ASSERT_EQ(::lstat(first.path().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0644u & ~mask);
  EXPECT_EQ(info.st_size, 0);

  InstanceLock second;
  EXPECT_EQ(second.acquire(dir.string() + "/", "VORTELAN"), Result::HeldByOther);
  EXPECT_FALSE(second.held());
  EXPECT_EQ(acquireInAnotherProcess(dir), Result::HeldByOther);
  // Another name is another lock.
  InstanceLock other;
  EXPECT_EQ(other.acquire(dir.string(), "OTHER"), Result::Held);

  first.release();
  EXPECT_FALSE(first.held());
  EXPECT_EQ(acquireInAnotherProcess(dir), Result::Held);
  EXPECT_EQ(second.acquire(dir.string(), "VORTELAN"), Result::Held);
  second.release();
  // The lock goes with its holder; the file stays.
  {
    InstanceLock scoped;
    ASSERT_EQ(scoped.acquire(dir.string(), "VORTELAN"), Result::Held);
  }
  EXPECT_TRUE(fs::exists(dir / "VORTELAN.lock"));
  EXPECT_EQ(first.acquire(dir.string(), "VORTELAN"), Result::Held);
}

TEST(InstanceLock, AnExistingFileIsLockedAsItIs) {
  const fs::path dir = testsupport::freshTestDirectory("vt_lock");
  std::ofstream(dir / "VORTELAN.lock", std::ios::binary) << "left by someone";
  InstanceLock lock;
  ASSERT_EQ(lock.acquire(dir.string(), "VORTELAN"), Result::Held) << lock.error();
  EXPECT_EQ(readFile(dir / "VORTELAN.lock"), "left by someone");
}

TEST(InstanceLock, NamesThatAreNotAPlainFileGiveNoLockAndTouchNothing) {
  const fs::path dir = testsupport::freshTestDirectory("vt_lock");
  const fs::path victim = dir / "victim.txt";
  std::ofstream(victim, std::ios::binary) << "precious";

  struct Case {
    const char* what;
    fs::path directory;
    Result expected;
  };
  const fs::path toFile = dir / "to_file", dangling = dir / "dangling", fifo = dir / "fifo", folder = dir / "folder";
  for (const fs::path& p : {toFile, dangling, fifo, folder}) fs::create_directories(p);
  fs::create_symlink(victim, toFile / "VORTELAN.lock");
  fs::create_symlink(dir / "nothing_here", dangling / "VORTELAN.lock");
  ASSERT_EQ(::mkfifo((fifo / "VORTELAN.lock").c_str(), 0644), 0);
  fs::create_directories(folder / "VORTELAN.lock");

  const Case cases[] = {
      {"a link to a file", toFile, Result::Unavailable},
      {"a dangling link", dangling, Result::Unavailable},
      {"a FIFO (must not block)", fifo, Result::Unavailable},
      {"a directory", folder, Result::Unavailable},
      {"a directory that does not exist", dir / "missing", Result::Unavailable},
      // sysfs takes no new files, even from root.
      {"a directory that takes no new files", "/sys", Result::NotWritable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(c.directory.string(), "VORTELAN"), c.expected);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.error().empty());
  }
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_FALSE(fs::exists(dir / "nothing_here"));
  EXPECT_FALSE(fs::exists("/sys/VORTELAN.lock"));
}

}  // namespace
