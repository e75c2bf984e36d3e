#pragma once
// A headless engine for one test whose data root is a fresh temporary directory; the
// files are written before the engine starts, so a pack can be put in place first.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app.h"

namespace filestest {

class FilesEngine : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the engine on the root; false when it does not start.
  bool start(std::size_t workAreaBytes = 32u * 1024u * 1024u);
  void stop();
  void writeFile(const std::string& relative, const std::string& bytes);
  void writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes);
  // Whole text of a file the engine loads, or "<none>".
  static std::string loadText(const std::string& path);

  std::filesystem::path root_;
  std::vector<std::string> logLines_;

 private:
  std::filesystem::path previousDirectory_;
  bool started_ = false;
};

}  // namespace filestest
