// The five pages of the diagnostics menu: a grey screen, console-font text, a red cursor.
#include <array>
#include <cstdio>
#include <string_view>

#include "app/bitmap_font.h"
#include "app/resource_bank.h"
#include "engine/scene.h"
#include "frontend/diagnostics_task.h"
#include "frontend/diagnostics_texts.h"
#include "input/input_manager.h"

namespace {

// Alpha is the top byte, so all of these are opaque: 0xFFFF0000 is full red.
constexpr engine::Argb kTitleColour = 0xFF00FFFFu;
constexpr engine::Argb kLabelColour = 0xFFFFFFFFu;
constexpr engine::Argb kCursorColour = 0xFFFF0000u;
constexpr engine::Argb kHintColour = 0xFFFFFF00u;
constexpr engine::Argb kValueColour = 0xFF00FF00u;
constexpr engine::Argb kOffColour = 0xFF0000FFu;
constexpr engine::Argb kBackgroundColour = 0xFF7F7F7Fu;

constexpr float kScreenWidth = 320, kScreenHeight = 240;

// Looked up in the resource bank at each use, so no reference to the font is kept between frames.
BitmapFont& font() { return resourceBank().consoleFont; }
void text(std::string_view s, float x, float y, engine::Argb colour) { drawText(font(), s, x, y, colour); }
void centred(std::string_view s, float x, float y, engine::Argb colour) { drawTextCentred(font(), s, x, y, colour); }
void cursorAt(float x, float y) { text(">", x, y, kCursorColour); }
// The y of a row: base 64, row 2, step 16 gives 96.
float rowY(int base, int row, int step) { return static_cast<float>(base + row * step); }

}  // namespace

// The background goes first, since everything after it is drawn on top. The text of whichever page
// is showing falls between one openBatch and one closeBatch, so the page functions must not open
// or close the batch themselves. An unknown page shows the bare background until update puts it
// back to kMain.
void DiagnosticsTask::draw() {
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  engine::scene::fillRect(0, 0, kScreenWidth, kScreenHeight, kBackgroundColour);
  font().openBatch();
  switch (page) {
    case kMain:
      drawMain();
      break;
    case kInputTest:
      drawInputTest();
      break;
    case kOutputTest:
      drawOutputTest();
      break;
    case kGameSettings:
      drawGameSettings();
      break;
    case kJoystickSetup:
      drawJoystickSetup();
      break;
    case kExit:
      drawExit();
      break;
    default:
      break;
  }
  font().closeBatch();
}

void DiagnosticsTask::drawMain() {
  centred(" VORTELAN", 160, 16, kTitleColour);
  centred(" DIAGNOSTIC MENU", 160, 32, kTitleColour);
  // In the order of the Page enum from kInputTest on, as updateMain opens page cursor + 1.
  constexpr std::array<std::string_view, 5> items = {"  INPUT TEST  ", " OUTPUT TEST  ", "GAME SETTINGS ",
                                                     "JOYSTICK SETUP", "     EXIT     "};
  for (int i = 0; i < 5; ++i) text(items[static_cast<std::size_t>(i)], 104, rowY(64, i, 16), kLabelColour);
  // The same rows as the labels, counted from 0: cursor 2 gives (2 + 4) * 16 = 96, which is also
  // 64 + 2 * 16.
  cursorAt(88, rowY(0, cursor + 4, 16));
  centred(" SELECT BY STICK", 160, 208, kHintColour);
  centred(" PUSH VULCAN TO DECIDE", 160, 224, kHintColour);
  text("VER. KRV27", 0, 232, kTitleColour);
}

void DiagnosticsTask::drawInputTest() {
  const InputState& input = inputManager().state();
  centred("INPUT TEST", 160, 32, kTitleColour);
  text("ASTICK X", 96, 80, kLabelColour);
  text("ASTICK Y", 96, 96, kLabelColour);
  text("DIGITAL INPUT:", 80, 112, kLabelColour);
  // Indexed like holdCount, so the order must be that of LogicalButton. The names are padded to
  // seven characters to end in one column.
  constexpr std::array<std::string_view, kLogicalButtonCount> buttons = {
      "  RIGHT", "   DOWN", "   LEFT", "     UP", " VULCAN", "MISSILE", "  BOOST", "  START"};
  // Wide enough for any 32-bit int: at most 11 characters and the terminator.
  char number[16];
  std::snprintf(number, sizeof number, "%6d", input.stickX);
  text(number, 192, 80, kHintColour);
  std::snprintf(number, sizeof number, "%6d", input.stickY);
  text(number, 192, 96, kHintColour);
  for (int i = 0; i < kLogicalButtonCount; ++i) {
    const float y = rowY(128, i, 8);
    text(buttons[static_cast<std::size_t>(i)], 96, y, kLabelColour);
    // A hold count above 0 means the button is down now; the page shows the state, not just the
    // frame of the press.
    if (input.holdCount[static_cast<std::size_t>(i)] > 0) {
      text("ON", 192, y, kHintColour);
    } else {
      text("OFF", 192, y, kOffColour);
    }
  }
  centred("VULCAN AND START TO RETURN", 160, 224, kHintColour);
}

void DiagnosticsTask::drawOutputTest() {
  centred("OUTPUT TEST", 160, 32, kTitleColour);
  // The rows come from the table that updateOutputTest sends from, so the text beside the cursor
  // names the command that VULCAN sends.
  for (std::size_t i = 0; i < diagnostics::kLampRows.size(); ++i) {
    text(diagnostics::kLampRows[i].text, 112, rowY(72, static_cast<int>(i), 8), kLabelColour);
  }
  cursorAt(96, rowY(72, cursor, 8));
  centred("VULCAN TO SEND ", 160, 208, kHintColour);
  centred("START TO RETURN", 160, 224, kHintColour);
}

// Shows the task's working copies, so a change is visible before it reaches the settings. A value
// outside its list gives an empty text; extendSetting 4 still has one, "8,000,000 EVERY", though
// the operator cannot step to it.
void DiagnosticsTask::drawGameSettings() {
  centred(" GAME SETTINGS", 160, 32, kTitleColour);
  const std::string_view labels[4] = {"DIFFICULTY", "BONUS MISSILE RANK", "START LIFE", "EXTEND"};
  const std::string_view values[4] = {
      diagnostics::choiceText(diagnostics::kDifficultyTexts, difficulty),
      diagnostics::choiceText(diagnostics::kMissileReloadTexts, missileReload),
      diagnostics::choiceText(diagnostics::kLivesTexts, numberOfLives),
      diagnostics::choiceText(diagnostics::kExtendTexts, extendSetting),
  };
  for (int i = 0; i < 4; ++i) {
    const float y = rowY(64, i, 24);
    text(labels[i], 96, y, kLabelColour);
    // Each value sits 8 below its label: row 1 has its label at 88 and its value at 96.
    text(values[i], 112, y + 8, kValueColour);
  }
  cursorAt(80, rowY(64, cursor, 24));
  centred(" MISSILE FOR DEFAULT SETTING", 160, 208, kHintColour);
  centred("START TO RETURN", 160, 224, kHintColour);
}

void DiagnosticsTask::drawJoystickSetup() {
  centred(" JOYSTICK SETUP", 160, 32, kTitleColour);
  constexpr std::array<std::string_view, 8> labels = {
      "VULCAN", "MISSILE", "BOOST", "START", "INPUT METHOD", "UP/DOWN REVERSE", "RESET TO DEFAULT", "SAVE AND RETURN"};
  for (int i = 0; i < 8; ++i) text(labels[static_cast<std::size_t>(i)], 96, rowY(64, i, 16), kLabelColour);
  // The buttons are read live, because updateJoystickSetup writes a new one straight to the input
  // manager. The two stick settings below are working copies.
  const auto& joy = inputManager().joyButton();
  constexpr LogicalButton assigned[4] = {kButtonVulcan, kButtonMissile, kButtonBoost, kButtonStart};
  char number[16];
  for (int i = 0; i < 4; ++i) {
    // Buttons are stored from 0 and shown from 1, so a stored 0 reads as 1.
    std::snprintf(number, sizeof number, "%2d", joy[static_cast<std::size_t>(assigned[i])] + 1);
    text(number, 160, rowY(64, i, 16), kValueColour);
  }
  // 128 and 144 are rows 4 and 5 of the labels: 64 + 4 * 16 and 64 + 5 * 16. They must move with
  // the labels if the spacing changes.
  text(diagnostics::choiceText(diagnostics::kMoveTexts, analogMove), 224, 128, kValueColour);
  text(diagnostics::choiceText(diagnostics::kUpDownTexts, upDownReverse), 224, 144, kValueColour);
  cursorAt(80, rowY(0, cursor + 4, 16));
  std::string_view hint = "PRESS ANY BUTTON TO REMAP";
  // Rows 6 and 7 are the reset and save rows of updateJoystickSetup.
  if (cursor == 6) hint = "VULCAN FOR DEFAULT MAPPING";
  if (cursor == 7) hint = "VULCAN TO RETURN";
  centred(hint, 160, 224, kHintColour);
}

// Does not read the counter, so the page stays the same until updateExit ends the task.
void DiagnosticsTask::drawExit() { centred("END OF DIAGNOSTICS", 160, 124, kHintColour); }
