// The generators and the pack builder write every file beside its target and rename it into
// place only once it was written whole: a write that fails (here: the disk takes no more
// than 100 bytes) leaves the file that was there before untouched and no scrap beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pack/stored_zip.h"
#ifdef VT_HAVE_TOOLKIT
#include "toolkit/png_out.h"
#endif

namespace {

namespace fs = std::filesystem;
using Writer = bool (*)(const std::string&, const std::vector<std::uint8_t>&);

struct Case {
  const char* name;
  Writer write;
};

std::vector<Case> writers() {
  std::vector<Case> cases = {{"pack::writeFileAtomic", pack::writeFileAtomic}};
#ifdef VT_HAVE_TOOLKIT
  cases.push_back({"toolkit::writeFileAtomic", toolkit::writeFileAtomic});
#endif
  return cases;
}

TEST(AtomicWriteDeathTest, AWriteTheDiskCannotHoldKeepsTheOldFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path dir = fs::temp_directory_path() / ("vt_atomic_write_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
  // Small writes wait in the stream's buffer: they only reach the disk when the file is closed.
  const std::vector<std::uint8_t> contents(500, 0x5A);
  for (const Case& c : writers()) {
    const std::string path = (dir / "asset.png").string();
    ASSERT_TRUE(c.write(path, old)) << c.name;
    // In a child process: the size limit must not reach the rest of the tests.
    auto failingWrite = [&] {
      rlimit limit{};
      limit.rlim_cur = limit.rlim_max = 100;
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
      const bool written = c.write(path, contents);
      std::vector<std::uint8_t> now;
      const bool kept = pack::readFile(path, now) && now == old;
      std::_Exit(!written && kept && !fs::exists(path + ".part") ? 0 : 1);
    };
    EXPECT_EXIT(failingWrite(), ::testing::ExitedWithCode(0), "")
        << c.name << " reported success or replaced the old file with a cut-off one";
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(pack::readFile(path, after));
    EXPECT_EQ(after, old) << c.name;
  }
  fs::remove_all(dir);
}

}  // namespace
