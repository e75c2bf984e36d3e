// The sky generator run into a tree it cannot fully write: it stops with the file named and
// a non-zero status, and leaves no half-written file (no .part, nothing cut short) behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The sky generator's program, from the build's list of generators (none when this build
// takes its data ready-made).
std::string skyProgram() {
  std::ifstream in(std::string(VT_BINARY_DIR) + "/data_generators.txt");
  std::string line;
  bool ours = false;
  while (std::getline(in, line)) {
    if (line.rfind("gen ", 0) == 0) ours = line == "gen vt_sky";
    if (ours && line.rfind("exe ", 0) == 0) return line.substr(4);
  }
  return "";
}

struct Blocked {
  const char* what;
  const char* blocker;   // made a directory (or, with a trailing '=', a file) before the run
  const char* named;     // the file the failure must name
};

TEST(SkyWrite, AFailedWriteNamesTheFileAndLeavesNothingHalfWritten) {
  const std::string program = skyProgram();
  if (program.empty()) GTEST_SKIP() << "this build takes its data ready-made (no generators)";
  const Blocked cases[] = {
      {"the mesh directory is a file", "mesh=", "mesh/bg01.png"},
      {"a texture's place is taken by a directory", "mesh/bg03.png/keep", "mesh/bg03.png"},
  };
  for (const Blocked& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path tree = fs::temp_directory_path() / ("vt_sky_blocked_" + std::to_string(::getpid()));
    fs::remove_all(tree);
    std::string blocker = c.blocker;
    if (blocker.back() == '=') {
      blocker.pop_back();
      fs::create_directories((tree / blocker).parent_path());
      std::ofstream(tree / blocker) << "not a directory";
    } else {
      fs::create_directories(tree / blocker);
    }
    const fs::path log = tree.string() + ".log";
    const std::string command = "cd '" VT_SOURCE_DIR "' && VT_PREVIEW_DIR= '" + program + "' '" + tree.string() +
                                "' 2>'" + log.string() + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find(c.named), std::string::npos) << said;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(tree)) {
      EXPECT_NE(e.path().extension(), ".part") << e.path();
      // What was written before the failure is whole: every texture a PNG to its end.
      if (e.is_regular_file() && e.path().extension() == ".png") {
        std::ifstream png(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND") << e.path();
      }
    }
    fs::remove_all(tree);
    fs::remove(log);
  }
}

}  // namespace
