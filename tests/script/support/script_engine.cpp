/*
 * Gives script tests a scratch directory to write files into and an engine started on it,
 * recording log lines and message boxes until TearDown undoes it all.
 */
#include "script/support/script_engine.h"

#include "common/test_directory.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/message_box.h"

namespace scripttest {

void ScriptEngine::SetUp() {
  previousDirectory_ = std::filesystem::current_path();
  root_ = testsupport::freshTestDirectory("vt_script");
  engine::setLogObserver([this](const std::string& line) { log_.push_back(line); });
  engine::setMessageBoxObserver(
      [this](const std::string& caption, const std::string& text) { boxes_.push_back({caption, text}); });
}

void ScriptEngine::writeFile(const std::string& relative, const std::string& text) {
  testsupport::writeFileUnder(root_, relative, text);
}

void ScriptEngine::startEngine() {
  engine::AppSettings settings;
  settings.video = engine::VideoBackend::Null;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = true;
  settings.dataRoot = root_.string() + "/";
  // Stored before the assertion, so TearDown shuts down only an engine that started.
  started_ = engine::app::start(settings);
  ASSERT_TRUE(started_);
}

void ScriptEngine::TearDown() {
  if (started_) engine::app::shutdown();
  // The observers capture this and must not outlive the fixture; cleared after shutdown, they can
  // still record its messages.
  engine::setLogObserver(nullptr);
  engine::setMessageBoxObserver(nullptr);
  // Step out of the scratch directory before deleting it.
  std::filesystem::current_path(previousDirectory_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace scripttest
