// The game's command line: --help and --version print and end with status 0; anything else
// is refused with one line on stderr and status 2. Either way nothing starts: a copy of the
// program run in its own directory leaves no log, settings or lock beside itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "common/test_directory.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Case {
  const char* name;
  const char* args;  // as the shell reads them
  int status;
  const char* out;  // what stdout starts with ("" = nothing at all)
  const char* err;  // what stderr starts with ("" = nothing at all)
};

const Case kCases[] = {
    {"Help", "--help", 0, "usage: vortelan [--help | --version | --replay FILE]\n", ""},
    {"Version", "--version", 0, "vortelan " VT_EXPECTED_VERSION "\n", ""},
    {"HelpAndVersion", "--help --version", 0, "usage: vortelan", ""},
    {"UnknownOption", "--bogus", 2, "", "vortelan: unknown argument '--bogus'"},
    {"ShortHelp", "-h", 2, "", "vortelan: unknown argument '-h'"},
    {"VersionWithValue", "--version=2", 2, "", "vortelan: unknown argument '--version=2'"},
    {"ExtraArgument", "--help extra", 2, "", "vortelan: unknown argument 'extra'"},
    {"HarnessOption", "--frames 5", 2, "", "vortelan: unknown argument '--frames'"},
    {"EmptyArgument", "''", 2, "", "vortelan: unknown argument ''"},
    {"ReplayWithoutFile", "--replay", 2, "", "vortelan: unknown argument '--replay'"},
    {"ReplayMissing", "--replay missing.vtr", 2, "", "vortelan: cannot read the replay missing.vtr"},
    {"ReplayNotOne", "--replay /dev/null", 2, "", "vortelan: /dev/null: not a replay"},
};

// gtest names the case by its arguments instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << "vortelan " << c.args; }

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, PrintsOrRefusesAndStartsNothing) {
  const Case& c = GetParam();
  const fs::path dir = testsupport::freshTestDirectory("vt_command_line");
  const fs::path program = dir / "vortelan";
  fs::copy_file(VT_GAME_PROGRAM, program);
  // Should it start after all, it finds no display and no data, and is stopped by the timeout.
  const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                              dir.string() + "/home' timeout 30 ./vortelan " + c.args + " >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.args;

  const std::string out = readFile(dir / "out.txt");
  const std::string err = readFile(dir / "err.txt");
  if (*c.out) {
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
  } else {
    EXPECT_EQ(out, "");
  }
  if (*c.err) {
    EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  } else {
    EXPECT_EQ(err, "");
  }
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"vortelan", "out.txt", "err.txt"}));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
