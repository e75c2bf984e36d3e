#include "frontend/diagnostics_task.h"

#include <array>
#include <cstdint>

#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "frontend/diagnostics_texts.h"
#include "input/input_manager.h"
#include "input/io_board.h"

namespace {

constexpr int kMainRows = 5;
constexpr int kLampRowCount = static_cast<int>(diagnostics::kLampRows.size());
constexpr int kSettingRows = 4;
constexpr int kJoystickRows = 8;

// The rows of the joystick setup.
constexpr int kRowMoveMethod = 4, kRowUpDown = 5, kRowReset = 6, kRowSave = 7;
// joyButton[] of VULCAN, MISSILE, BOOST and START, in row order.
constexpr LogicalButton kAssigned[4] = {kButtonVulcan, kButtonMissile, kButtonBoost, kButtonStart};
constexpr int kDefaultButtons[4] = {0, 1, 2, 3};

// What MISSILE restores on the game settings page: NORMAL, NORMAL, 3 LIVES, NO EXTEND.
constexpr int kDefaultDifficulty = 1, kDefaultReload = 1, kDefaultLives = 0, kDefaultExtend = 0;

const std::array<int, kLogicalButtonCount>& holds() { return inputManager().state().holdCount; }
bool pressed(LogicalButton b) { return holds()[static_cast<std::size_t>(b)] == 1; }
bool held(LogicalButton b) { return holds()[static_cast<std::size_t>(b)] > 0; }

// The cursor moved by UP and DOWN over `rows` rows, wrapping at both ends.
void moveCursor(int& cursor, int rows) {
  if (pressed(kButtonUp)) cursor = cursor == 0 ? rows - 1 : cursor - 1;
  if (pressed(kButtonDown)) cursor = cursor >= rows - 1 ? 0 : cursor + 1;
}

// RIGHT and LEFT on a value of `count` choices.
void stepValue(int& value, int count) {
  if (pressed(kButtonRight)) value = diagnostics::nextChoice(value, count);
  if (pressed(kButtonLeft)) value = diagnostics::previousChoice(value, count);
}

}  // namespace

DiagnosticsTask::DiagnosticsTask() {
  // The title's music ends here, and the caption forgets it, so the title starts it afresh.
  musicPlayer().stop();
  if (MusicCaption* caption = taskList().musicCaption()) caption->reset();
  ioBoard().sendLamp(kLampAllOff);
  const Settings& s = resourceBank().settings;
  difficulty = s.difficulty;
  missileReload = s.missileReload;
  numberOfLives = s.numberOfLives;
  extendSetting = s.extendSetting;
  analogMove = s.analogMove ? 1 : 0;
  upDownReverse = s.upDownReverse ? 1 : 0;
}

bool DiagnosticsTask::update() {
  // The screen takes input whatever lies above it: nothing does.
  if (skipFirstFrame) {
    skipFirstFrame = false;
    return false;
  }
  // 0 when there is no board, so the service button never fires without one.
  const std::uint8_t board = ioBoard().readButtons();
  const bool service = (board & kBoardServiceButton) != 0;
  // Each page's checks all run, in order, also after an earlier one has gone back to the
  // main page in this frame.
  switch (page) {
    case kMain:
      updateMain();
      break;
    case kInputTest:
      updateInputTest(service);
      break;
    case kOutputTest:
      updateOutputTest(service);
      break;
    case kGameSettings:
      updateGameSettings(service);
      break;
    case kJoystickSetup:
      updateJoystickSetup();
      break;
    case kExit:
      return updateExit();
    default:
      page = kMain;
      break;
  }
  return false;
}

void DiagnosticsTask::updateMain() {
  moveCursor(cursor, kMainRows);
  if (pressed(kButtonVulcan)) {
    page = cursor + 1;
    cursor = 0;
    counter = 0;
  }
}

void DiagnosticsTask::updateInputTest(bool service) {
  // A single START is shown, not obeyed: it takes VULCAN held with it.
  if (service || (held(kButtonVulcan) && held(kButtonStart))) {
    page = kMain;
    cursor = 0;
  }
}

void DiagnosticsTask::updateOutputTest(bool service) {
  if (service || pressed(kButtonStart)) {
    page = kMain;
    cursor = 1;
  }
  moveCursor(cursor, kLampRowCount);
  // sendLamp sends nothing without a board.
  if (pressed(kButtonVulcan) && cursor >= 0 && cursor < kLampRowCount) {
    ioBoard().sendLamp(diagnostics::kLampRows[static_cast<std::size_t>(cursor)].command);
  }
}

void DiagnosticsTask::updateGameSettings(bool service) {
  if (service || pressed(kButtonStart)) {
    // In memory only: the file takes them with its next write.
    Settings& s = resourceBank().settings;
    s.difficulty = difficulty;
    s.missileReload = missileReload;
    s.numberOfLives = numberOfLives;
    s.extendSetting = extendSetting;
    page = kMain;
    cursor = 2;
  }
  moveCursor(cursor, kSettingRows);
  switch (cursor) {
    case 0:
      stepValue(difficulty, static_cast<int>(diagnostics::kDifficultyTexts.size()));
      break;
    case 1:
      stepValue(missileReload, static_cast<int>(diagnostics::kMissileReloadTexts.size()));
      break;
    case 2:
      stepValue(numberOfLives, static_cast<int>(diagnostics::kLivesTexts.size()));
      break;
    case 3:
      stepValue(extendSetting, diagnostics::kExtendChoices);
      break;
    default:
      break;
  }
  if (pressed(kButtonMissile)) {
    difficulty = kDefaultDifficulty;
    missileReload = kDefaultReload;
    numberOfLives = kDefaultLives;
    extendSetting = kDefaultExtend;
  }
}

void DiagnosticsTask::updateJoystickSetup() {
  InputManager& input = inputManager();
  auto& joy = input.joyButton();
  // Before the cursor moves: a button held while the cursor runs down the rows is given to
  // every row it passes.
  if (cursor >= 0 && cursor < 4) {
    const int button = input.firstJoystickButton(0);
    if (button != -1) joy[static_cast<std::size_t>(kAssigned[cursor])] = button;
  }
  moveCursor(cursor, kJoystickRows);
  if (cursor == kRowReset && pressed(kButtonVulcan)) {
    for (int i = 0; i < 4; ++i) joy[static_cast<std::size_t>(kAssigned[i])] = kDefaultButtons[i];
  }
  if (cursor == kRowSave && pressed(kButtonVulcan)) {
    Settings& s = resourceBank().settings;
    s.analogMove = analogMove != 0;
    s.upDownReverse = upDownReverse != 0;
    page = kMain;
    cursor = 2;
  }
  if (cursor == kRowMoveMethod) stepValue(analogMove, static_cast<int>(diagnostics::kMoveTexts.size()));
  if (cursor == kRowUpDown) stepValue(upDownReverse, static_cast<int>(diagnostics::kUpDownTexts.size()));
}

bool DiagnosticsTask::updateExit() {
  ++counter;
  if (counter > kExitFrames) {
    taskList().createTask(kTaskTitle, kNoTaskArgument, kNoTaskArgument);
    return true;
  }
  return false;
}
