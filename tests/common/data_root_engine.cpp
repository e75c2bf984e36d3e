#include "common/data_root_engine.h"

#include "app/resource_bank.h"
#include "common/test_directory.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "input/input_manager.h"

namespace testsupport {

void DataRootEngine::SetUp() {
  // The keys, joystick buttons and hold counts of a fresh program, whatever an earlier test left.
  inputManager() = InputManager{};
  previousDirectory_ = std::filesystem::current_path();
  root_ = testsupport::freshTestDirectory("vt_data_root");
  engine::setLogObserver([this](const std::string& line) { log_.push_back(line); });
  engine::setMessageBoxObserver(
      [this](const std::string& caption, const std::string& text) { boxes_.push_back({caption, text}); });
}

void DataRootEngine::writeFile(const std::string& relative, const std::string& text) {
  testsupport::writeFileUnder(root_, relative, text);
}

void DataRootEngine::startEngine() {
  engine::AppSettings settings = testsupport::headlessSettings(root_);
  started_ = engine::app::start(settings);
  ASSERT_TRUE(started_);
}

void DataRootEngine::TearDown() {
  if (started_) engine::app::shutdown();
  // The bank's fonts, images and sounds named handles of this engine.
  forgetResourceBank();
  engine::setLogObserver(nullptr);
  engine::setMessageBoxObserver(nullptr);
  std::filesystem::current_path(previousDirectory_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace testsupport
