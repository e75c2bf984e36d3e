/*
 * Runs the real application frame inside the test process, with a null screen and manual audio.
 * SetUp builds a fresh root, routes trace events into one process-wide list and starts the
 * application. The helpers then change the scripted input, step frames, and read back draw calls,
 * Tasks and events. Input set by hold() is only seen by frames run after it, and TearDown has to
 * undo each global change because later tests share the process.
 */
#include "frontend/support/frontend_fixture.h"

#include <fstream>
#include <iterator>
#include <map>

#include "app/application.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "base/trace.h"
#include "common/test_directory.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/thread.h"
#include "input/io_board.h"
#include "main/task_kinds.h"

namespace fronttest {
namespace {

// One list for the whole process, which lets the trace sink reach it without capturing the
// fixture.
std::vector<std::string>& captured() {
  static std::vector<std::string> lines;
  return lines;
}

// No screen has this kind, so the start builds no first Task.
constexpr int kNoScreen = 63;

// Indexed by LogicalButton, so the order here must follow that enum.
constexpr int kScanCodes[kLogicalButtonCount] = {
    engine::input::kScanRight, engine::input::kScanDown, engine::input::kScanLeft, engine::input::kScanUp,
    engine::input::kScanZ,     engine::input::kScanX,    engine::input::kScanC,    engine::input::kScanReturn,
};

}  // namespace

// copy_file throws when the target exists, so the root must not hold a qx.p yet.
void FrontendFrame::prepareRoot() {
  std::filesystem::copy_file(std::string(VT_GAME_DIR) + "/qx.p", root_ / "qx.p");
}

void FrontendFrame::SetUp() {
  // A board left by an earlier test goes; the stand-in a test installed before this is kept
  // for the next ioBoard().
  shutdownIoBoard();
  // The keys, joystick buttons and hold counts of a fresh program, whatever an earlier test left.
  inputManager() = InputManager{};
  previousDirectory_ = std::filesystem::current_path();
  root_ = testsupport::freshTestDirectory("vt_frontend");
  prepareRoot();
  setSettingsDirectory(root_.string());
  captured().clear();
  // Installed before the start, so events traced during startUp() are in the list too; tests that
  // count events call clearEvents() first.
  trace::setSink([](std::string_view kind, std::string_view fields) {
    std::string line(kind);
    if (!fields.empty()) {
      line.push_back(' ');
      line.append(fields);
    }
    captured().push_back(line);
  });
  registerTaskKinds();
  engine::AppSettings settings = application::initSettings();
  settings.video = engine::VideoBackend::Null;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = true;
  settings.dataRoot = root_.string() + "/";
  settings.deterministicWorkers = deterministicWorkers();
  // A failure here returns from this SetUp only; a derived SetUp carries on after it, and TearDown
  // still runs.
  ASSERT_TRUE(application::startUp(settings, application::FirstTask{kNoScreen}));
}

void FrontendFrame::TearDown() {
  engine::record::setRecording(false);
  // Worker jobs end before the Tasks and the application go, so none runs on past them.
  engine::worker::wait();
  engine::input::scripted::clear();
  TaskList& list = taskList();
  list.destroyAll();
  // The caption is still reached through the list after destroyAll(), so its state is cleared by
  // hand.
  if (MusicCaption* caption = list.musicCaption()) {
    caption->reset();
    caption->captionTimer = 0;
  }
  musicPlayer().stop();
  application::shutDown();
  // The next test starts without a board unless it installs one.
  shutdownIoBoard();
  installIoBoardStandIn(IoBoard::EntryPoints{});
  trace::setSink({});
  setSettingsDirectory("");
  // The root is left before it is deleted, and the error_code overload keeps a failed deletion
  // from throwing.
  std::filesystem::current_path(previousDirectory_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

// Each call sets the whole input state: hold({}) releases all keys and detaches the joystick.
void FrontendFrame::hold(const std::vector<LogicalButton>& buttons, int joystickButton) {
  for (int code : kScanCodes) engine::input::scripted::setKey(code, false);
  for (LogicalButton b : buttons) engine::input::scripted::setKey(kScanCodes[b], true);
  engine::input::Joystick joystick;
  joystick.attached = joystickButton >= 0;
  if (joystickButton >= 0) joystick.buttons[static_cast<std::size_t>(joystickButton)] = true;
  engine::input::scripted::setJoystick(0, joystick);
}

// Takes two frames; the released one makes the next press() count as a new press.
void FrontendFrame::press(LogicalButton button) {
  hold({button});
  frames(1);
  hold({});
  frames(1);
}

void FrontendFrame::frames(int n) {
  for (int i = 0; i < n; ++i) application::runFrame();
}

// The recorded frame also advances the game by one.
std::vector<engine::record::Call> FrontendFrame::recordFrame() {
  engine::record::setRecording(true);
  frames(1);
  std::vector<engine::record::Call> calls = engine::record::calls();
  engine::record::setRecording(false);
  return calls;
}

// Code 65 ('A') sits in row 4, column 1, so its source is (8, 32). A run of three glyphs at x 48
// grows by a glyph at x 72 of the same y and colour; anything else opens a new run.
std::vector<DrawnText> FrontendFrame::textsOf(const std::vector<engine::record::Call>& calls, int batch) {
  std::vector<DrawnText> out;
  for (const engine::record::Call& call : calls) {
    if (call.kind != engine::record::Kind::SpriteRender || call.handle != batch) continue;
    for (const engine::record::Quad& q : call.quads) {
      // The glyph's cell in the 16x16 grid of the font image gives its code.
      const char c = static_cast<char>(static_cast<int>(q.src.y / 8) * 16 + static_cast<int>(q.src.x / 8));
      if (!out.empty()) {
        DrawnText& last = out.back();
        if (last.y == q.dst.y && last.colour == q.colour &&
            last.x + 8.0f * static_cast<float>(last.text.size()) == q.dst.x) {
          last.text.push_back(c);
          continue;
        }
      }
      out.push_back(DrawnText{q.dst.x, q.dst.y, q.colour, std::string(1, c)});
    }
  }
  return out;
}

std::vector<std::string> FrontendFrame::taskNames() const {
  std::vector<std::string> names;
  for (const auto& task : taskList().tasks()) names.push_back(task->name());
  return names;
}

std::vector<std::string> FrontendFrame::eventsOf(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : captured()) {
    // Matches at position 0 only; an empty prefix takes every line.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

void FrontendFrame::clearEvents() { captured().clear(); }

void FrontendFrame::writeRootFile(const std::string& relative, const std::string& bytes) {
  testsupport::writeFileUnder(root_, relative, bytes);
}

std::string FrontendFrame::readRootFile(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(root_ / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fronttest
