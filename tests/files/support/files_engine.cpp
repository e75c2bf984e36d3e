/*
 * Runs the engine inside a gtest fixture, on a data root made anew for the test. A test writes its
 * files, calls start and loads through the engine, while the observer set in SetUp gathers log
 * lines in logLines_. TearDown also works when the engine was not started, because started_ tells
 * stop whether there is anything to shut down.
 */
#include "files/support/files_engine.h"
#include "engine/log.h"

#include "common/test_directory.h"
#include "engine/file.h"

namespace filestest {

void FilesEngine::SetUp() {
  previousDirectory_ = std::filesystem::current_path();
  root_ = testsupport::freshTestDirectory("vt_files");
  engine::setLogObserver([this](const std::string& line) { logLines_.push_back(line); });
}

bool FilesEngine::start(std::size_t workAreaBytes) {
  engine::AppSettings settings = testsupport::headlessSettings(root_);
  settings.deterministicWorkers = false;
  settings.workAreaBytes = workAreaBytes;
  started_ = engine::app::start(settings);
  return started_;
}

void FilesEngine::stop() {
  if (started_) engine::app::shutdown();
  started_ = false;
}

void FilesEngine::TearDown() {
  // The engine goes down while the observer is still set. The observer captures this, so it must
  // be removed before the fixture is destroyed.
  stop();
  engine::setLogObserver(nullptr);
  std::filesystem::current_path(previousDirectory_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void FilesEngine::writeFile(const std::string& relative, const std::string& bytes) {
  testsupport::writeFileUnder(root_, relative, bytes);
}

void FilesEngine::writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  writeFile(relative, std::string(bytes.begin(), bytes.end()));
}

std::string FilesEngine::loadText(const std::string& path) {
  engine::file::Blob blob = engine::file::load(path);
  if (!blob) return "<none>";
  return std::string(reinterpret_cast<const char*>(blob.data()), blob.size());
}

}  // namespace filestest
