/*
 * Gives each test a directory of its own, fills it with files and points headless engine settings
 * at it.
 */
#include "common/test_directory.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

std::filesystem::path freshTestDirectory(const std::string& prefix) {
  // The name comes from the running test, so this must be called while one runs:
  // current_test_info() is null otherwise.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A directory left under the same name by an earlier run would otherwise keep its files.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void writeFileUnder(const std::filesystem::path& root, const std::string& relative, std::string_view bytes) {
  const auto path = root / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

engine::AppSettings headlessSettings(const std::filesystem::path& root, engine::AppSettings base) {
  base.video = engine::VideoBackend::Null;
  base.audio = engine::AudioBackend::Manual;
  base.windowed = true;
  base.dataRoot = root.string() + "/";
  base.deterministicWorkers = true;
  return base;
}

}  // namespace testsupport
