/*
 * Starts the application in a private temporary directory before each test, and afterwards puts
 * back the shared state that would leak into the next. Trace events pass through a sink into one
 * static list of lines, which the accessors read. The root is filled before start-up and the sink
 * is installed before it too, so start-up's own events are captured.
 */
#include "app/support/app_fixture.h"

#include <unistd.h>

#include "app/application.h"
#include "common/test_directory.h"
#include "base/trace.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "engine/recorder.h"
#include "input/input_manager.h"

namespace apptest {
namespace {

std::vector<std::string>& captured() {
  static std::vector<std::string> lines;
  return lines;
}

// No screen has this kind, so start-up builds no first Task.
constexpr int kNoScreen = 63;

}  // namespace

void AppFrame::SetUp() {
  // The keys, joystick buttons and hold counts of a fresh program, whatever an earlier test left.
  inputManager() = InputManager{};
  previousDirectory_ = std::filesystem::current_path();
  // The process id keeps parallel runs apart; the test name separates tests within one run.
  root_ = std::filesystem::temp_directory_path() /
          ("vt_app_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  prepareRoot();
  setSettingsDirectory(root_.string());
  captured().clear();
  trace::setSink([](std::string_view kind, std::string_view fields) {
    // Copied, because the views need not outlive the call. Without fields the line is the bare
    // kind, with no trailing space.
    std::string line(kind);
    if (!fields.empty()) {
      line.push_back(' ');
      line.append(fields);
    }
    captured().push_back(line);
  });

  engine::AppSettings settings = testsupport::headlessSettings(root_, application::initSettings());
  // A failure here skips the test body, but GoogleTest still calls TearDown.
  ASSERT_TRUE(application::startUp(settings, application::FirstTask{kNoScreen}));
}

void AppFrame::TearDown() {
  engine::record::setRecording(false);
  // The singletons live on across tests: leave them as a fresh start would.
  TaskList& list = taskList();
  list.destroyAll();
  MusicCaption& caption = *list.musicCaption();
  caption.reset();
  caption.captionTimer = 0;
  musicPlayer().stop();
  musicPlayer().setLevel(1.0f);
  resourceBank().consoleFont = BitmapFont{};
  resourceBank().mainFont = BitmapFont{};
  engine::app::shutdown();
  forgetResourceBank();
  trace::setSink({});
  setSettingsDirectory("");
  std::filesystem::current_path(previousDirectory_);
  // The error_code overload keeps a failed deletion from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

const std::vector<std::string>& AppFrame::events() const { return captured(); }
void AppFrame::clearEvents() { captured().clear(); }

std::vector<std::string> AppFrame::eventsOf(const std::string& kind) const {
  std::vector<std::string> out;
  for (const std::string& line : captured()) {
    // Searching backwards from position 0 can match only at the line's start.
    if (line.rfind(kind, 0) == 0) out.push_back(line);
  }
  return out;
}

}  // namespace apptest
