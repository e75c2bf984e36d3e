/*
 * Runs the headless program as a separate process through the shell and reads its results back
 * from files in the test's own directory. A non-zero exit status fails the test but does not stop
 * run(), which still returns whatever events were written.
 */
#include "frontend/support/harness_run.h"

#include <cstdlib>
#include <fstream>

#include "common/test_directory.h"

namespace frontendtest {

namespace fs = std::filesystem;

void HarnessRun::SetUp() {
  dir_ = testsupport::freshTestDirectory("vt_frontend_run");
  fs::create_directories(dir_ / "root");
  fs::copy_file(std::string(VT_GAME_DIR) + "/qx.p", dir_ / "root" / "qx.p");
}

void HarnessRun::TearDown() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::vector<std::string> HarnessRun::run(const std::string& args, const std::string& input, bool dump) {
  std::string extra;
  if (!input.empty()) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir_ / "input.txt") << input;
    extra += " --input '" + (dir_ / "input.txt").string() + "'";
  }
  if (dump) extra += " --dump '" + (dir_ / "dump.json").string() + "'";
  // Paths are quoted for the shell; `args` is not, so it may hold several options.
  const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + (dir_ / "root").string() + "' " +
                              args + extra + " --events '" + (dir_ / "events.txt").string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dir_ / "events.txt");
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) {
    if (line.find(" log ") == std::string::npos) events.push_back(line);
  }
  // Cleared even without `dump`, so an earlier run's dump never lingers.
  dump_.clear();
  if (dump) {
    std::ifstream lines(dir_ / "dump.json");
    for (std::string line; std::getline(lines, line);) dump_ = line;
  }
  return events;
}

std::vector<std::string> HarnessRun::matching(const std::vector<std::string>& events, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    if (e.find(part) != std::string::npos) out.push_back(e);
  }
  return out;
}

}  // namespace frontendtest
