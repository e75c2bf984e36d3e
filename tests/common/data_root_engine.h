#pragma once
// A headless engine whose data root is a fresh directory holding the test's files, with
// the log lines and message boxes it produced.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

struct Box {
  std::string caption, text;
};

class DataRootEngine : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the files first: the engine mounts the root when it starts.
  void writeFile(const std::string& relative, const std::string& text);
  void startEngine();

  std::filesystem::path root_;
  std::vector<std::string> log_;
  std::vector<Box> boxes_;

 private:
  std::filesystem::path previousDirectory_;
  bool started_ = false;
};

}  // namespace testsupport
