#pragma once
// Runs of the vortelan-headless program on a fresh root holding the shipped pack: the event
// lines of a run without its log lines, and the last line of its dump.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace frontendtest {

class HarnessRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the program with `args` and, when given, the input script; with `dump`, the run's
  // dump goes to dump_ (its last line).
  std::vector<std::string> run(const std::string& args, const std::string& input = "", bool dump = false);
  static std::vector<std::string> matching(const std::vector<std::string>& events, const std::string& part);

  std::filesystem::path dir_;  // the run's directory; the root is dir_ / "root"
  std::string dump_;
};

}  // namespace frontendtest
