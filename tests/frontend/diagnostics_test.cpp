// The operator's diagnostics menu: every page's texts in place and colour, the ignored first
// frame, each page's rules in their order (also in the frame one of them has already gone
// back to the main page), the lamps, the settings kept in memory, the joystick remapping
// and the exit to the title.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/input.h"
#include "frontend/diagnostics_task.h"
#include "frontend/support/frontend_fixture.h"
#include "input/input_manager.h"
#include "input/io_board.h"

namespace {

using fronttest::DrawnText;

std::uint8_t boardButtons = 0;

struct Expect {
  float x, y;
  unsigned colour;
  const char* text;
};

constexpr unsigned kCyan = 0xFF00FFFF, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00,
                   kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

class Diagnostics : public fronttest::FrontendFrame {
 protected:
  // No plug-in: every lamp command and button read is skipped.
  virtual void installBoard() { installIoBoardStandIn(IoBoard::EntryPoints{}); }
  void SetUp() override {
    boardButtons = 0;
    installBoard();
    FrontendFrame::SetUp();
  }
  void TearDown() override {
    FrontendFrame::TearDown();
    shutdownIoBoard();
    boardButtons = 0;
  }
  // Opened as the title opens it; its first update (the frame it was opened in) is run.
  DiagnosticsTask* open() {
    taskList().createTask(kTaskDiagnostics, kNoTaskArgument, kNoTaskArgument);
    auto* d = dynamic_cast<DiagnosticsTask*>(taskList().tasks().back().get());
    EXPECT_NE(d, nullptr);
    frames(1);
    return d;
  }
  // Buttons held for one frame, then released for one.
  void pressTogether(const std::vector<LogicalButton>& buttons) {
    hold(buttons);
    frames(1);
    hold({});
    frames(1);
  }
  void pressTimes(LogicalButton button, int times) {
    for (int i = 0; i < times; ++i) press(button);
  }
  // From the main page (cursor on INPUT TEST) to page n.
  void openPage(DiagnosticsTask* d, int n) {
    pressTimes(kButtonDown, n - 1);
    press(kButtonVulcan);
    ASSERT_EQ(d->page, n);
  }
  std::vector<DrawnText> texts() { return textsOf(recordFrame(), resourceBank().consoleFont.batch); }
  static void expectTexts(const std::vector<DrawnText>& drawn, const std::vector<Expect>& expected) {
    for (const Expect& e : expected) {
      bool found = false;
      for (const DrawnText& t : drawn) found |= t.x == e.x && t.y == e.y && t.colour == e.colour && t.text == e.text;
      EXPECT_TRUE(found) << "'" << e.text << "' at (" << e.x << ", " << e.y << ")";
    }
  }
};

class DiagnosticsOnABoard : public Diagnostics {
 protected:
  void installBoard() override {
    IoBoard::EntryPoints board;
    board.start = [](int) { return 0; };
    board.close = [] {};
    board.send = [](int) {};
    board.getButtons = [](unsigned char* buttons) { *buttons = boardButtons; };
    installIoBoardStandIn(board);
  }
};

TEST_F(DiagnosticsOnABoard, OpeningStopsTheMusicSwitchesTheLampsOffAndIgnoresItsFirstFrame) {
  taskList().musicCaption()->play(0, false);
  clearEvents();
  // The VULCAN that is down in the frame the screen opens is not seen, nor is its hold.
  hold({kButtonVulcan});
  DiagnosticsTask* d = open();
  EXPECT_EQ(eventsOf("music"), std::vector<std::string>{"music stop"});
  EXPECT_EQ(eventsOf("lamp"), std::vector<std::string>{"lamp 10"});
  EXPECT_EQ(taskList().musicCaption()->track, -1);
  EXPECT_FALSE(d->skipFirstFrame);
  frames(3);
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  hold({});
  frames(1);
  press(kButtonVulcan);
  EXPECT_EQ(d->page, DiagnosticsTask::kInputTest);
  // The press that opened the page is not seen again on it.
  frames(3);
  EXPECT_EQ(d->page, DiagnosticsTask::kInputTest);
}

TEST_F(Diagnostics, EveryPageDrawsItsTextsInPlaceAndColour) {
  DiagnosticsTask* d = open();
  struct Page {
    int page, cursor;
    std::vector<Expect> expected;
  };
  const std::vector<Page> pages = {
      {DiagnosticsTask::kMain,
       0,
       {{124, 12, kCyan, " VORTELAN"},
        {96, 28, kCyan, " DIAGNOSTIC MENU"},
        {104, 64, kWhite, "  INPUT TEST  "},
        {104, 80, kWhite, " OUTPUT TEST  "},
        {104, 96, kWhite, "GAME SETTINGS "},
        {104, 112, kWhite, "JOYSTICK SETUP"},
        {104, 128, kWhite, "     EXIT     "},
        {88, 64, kRed, ">"},
        {96, 204, kYellow, " SELECT BY STICK"},
        {72, 220, kYellow, " PUSH VULCAN TO DECIDE"},
        {0, 232, kCyan, "VER. KRV27"}}},
      {DiagnosticsTask::kMain, 4, {{88, 128, kRed, ">"}}},
      {DiagnosticsTask::kInputTest,
       0,
       {{120, 28, kCyan, "INPUT TEST"},
        {96, 80, kWhite, "ASTICK X"},
        {96, 96, kWhite, "ASTICK Y"},
        {80, 112, kWhite, "DIGITAL INPUT:"},
        {192, 80, kYellow, "     0"},
        {192, 96, kYellow, "     0"},
        {96, 128, kWhite, "  RIGHT"},
        {96, 136, kWhite, "   DOWN"},
        {96, 144, kWhite, "   LEFT"},
        {96, 152, kWhite, "     UP"},
        {96, 160, kWhite, " VULCAN"},
        {96, 168, kWhite, "MISSILE"},
        {96, 176, kWhite, "  BOOST"},
        {96, 184, kWhite, "  START"},
        {192, 128, kBlue, "OFF"},
        {192, 184, kBlue, "OFF"},
        {56, 220, kYellow, "VULCAN AND START TO RETURN"}}},
      {DiagnosticsTask::kOutputTest,
       0,
       {{116, 28, kCyan, "OUTPUT TEST"},
        {112, 72, kWhite, "YELLOW LED ON"},
        {112, 80, kWhite, "YELLOW LED BLINK"},
        {112, 88, kWhite, "YELLOW LED OFF"},
        {112, 96, kWhite, "RED LED ON"},
        {112, 104, kWhite, "RED LED BLINK"},
        {112, 112, kWhite, "RED LED OFF"},
        {112, 120, kWhite, "ALL LED ON"},
        {112, 128, kWhite, "ALL LED BLINK"},
        {112, 136, kWhite, "ALL LED BIDI"},
        {112, 144, kWhite, "ALL LED OFF"},
        {96, 72, kRed, ">"},
        {100, 204, kYellow, "VULCAN TO SEND "},
        {100, 220, kYellow, "START TO RETURN"}}},
      {DiagnosticsTask::kOutputTest, 9, {{96, 144, kRed, ">"}}},
      {DiagnosticsTask::kGameSettings,
       0,
       {{104, 28, kCyan, " GAME SETTINGS"},
        {96, 64, kWhite, "DIFFICULTY"},
        {96, 88, kWhite, "BONUS MISSILE RANK"},
        {96, 112, kWhite, "START LIFE"},
        {96, 136, kWhite, "EXTEND"},
        {112, 72, kGreen, "NORMAL"},
        {112, 96, kGreen, "NORMAL"},
        {112, 120, kGreen, "3 LIVES"},
        {112, 144, kGreen, "5,000,000 ONLY"},
        {80, 64, kRed, ">"},
        {48, 204, kYellow, " MISSILE FOR DEFAULT SETTING"},
        {100, 220, kYellow, "START TO RETURN"}}},
      {DiagnosticsTask::kGameSettings, 3, {{80, 136, kRed, ">"}}},
      {DiagnosticsTask::kJoystickSetup,
       0,
       {{100, 28, kCyan, " JOYSTICK SETUP"},
        {96, 64, kWhite, "VULCAN"},
        {96, 80, kWhite, "MISSILE"},
        {96, 96, kWhite, "BOOST"},
        {96, 112, kWhite, "START"},
        {96, 128, kWhite, "INPUT METHOD"},
        {96, 144, kWhite, "UP/DOWN REVERSE"},
        {96, 160, kWhite, "RESET TO DEFAULT"},
        {96, 176, kWhite, "SAVE AND RETURN"},
        {160, 64, kGreen, " 1"},
        {160, 80, kGreen, " 2"},
        {160, 96, kGreen, " 3"},
        {160, 112, kGreen, " 4"},
        {224, 128, kGreen, "DIGITAL"},
        {224, 144, kGreen, "NORMAL"},
        {80, 64, kRed, ">"},
        {60, 220, kYellow, "PRESS ANY BUTTON TO REMAP"}}},
      {DiagnosticsTask::kJoystickSetup, 6, {{80, 160, kRed, ">"}, {56, 220, kYellow, "VULCAN FOR DEFAULT MAPPING"}}},
      {DiagnosticsTask::kJoystickSetup, 7, {{80, 176, kRed, ">"}, {96, 220, kYellow, "VULCAN TO RETURN"}}},
      {DiagnosticsTask::kExit, 0, {{88, 120, kYellow, "END OF DIAGNOSTICS"}}},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE("page " + std::to_string(p.page) + " cursor " + std::to_string(p.cursor));
    d->page = p.page;
    d->cursor = p.cursor;
    d->counter = 0;
    const auto calls = recordFrame();
    expectTexts(textsOf(calls, resourceBank().consoleFont.batch), p.expected);
    // The grey screen lies under the text.
    ASSERT_FALSE(calls.empty());
    bool grey = false;
    for (const auto& c : calls) {
      if (c.kind == engine::record::Kind::FillRect && !c.quads.empty()) {
        const auto& q = c.quads.front();
        grey |= q.colour == 0xFF7F7F7F && q.dst.x == 0 && q.dst.y == 0 && q.dst.w == 320 && q.dst.h == 240;
      }
    }
    EXPECT_TRUE(grey);
  }
}

TEST_F(Diagnostics, TheInputTestShowsTheInputsAndLeavesOnlyOnVulcanAndStartTogether) {
  DiagnosticsTask* d = open();
  openPage(d, DiagnosticsTask::kInputTest);
  engine::input::Joystick stick;
  stick.attached = true;
  stick.x = -40000;
  stick.y = 123;
  engine::input::scripted::setJoystick(0, stick);
  engine::input::scripted::setKey(engine::input::kScanZ, true);
  // Stick left is LEFT too.
  expectTexts(texts(), {{192, 80, kYellow, "-40000"},
                        {192, 96, kYellow, "   123"},
                        {192, 144, kYellow, "ON"},
                        {192, 160, kYellow, "ON"},
                        {192, 128, kBlue, "OFF"},
                        {192, 184, kBlue, "OFF"}});
  hold({});
  frames(1);
  // A single START, then START with MISSILE: shown, not obeyed.
  press(kButtonStart);
  pressTogether({kButtonStart, kButtonMissile});
  EXPECT_EQ(d->page, DiagnosticsTask::kInputTest);
  // VULCAN held, START added later: both held is enough, no new press of either needed.
  hold({kButtonVulcan});
  frames(5);
  EXPECT_EQ(d->page, DiagnosticsTask::kInputTest);
  hold({kButtonVulcan, kButtonStart});
  frames(1);
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  EXPECT_EQ(d->cursor, 0);
  hold({});
  frames(1);
  // Back on the main page the VULCAN still held does not open the page again.
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
}

TEST_F(Diagnostics, TheMainCursorWrapsAndEachRowOpensItsPage) {
  DiagnosticsTask* d = open();
  press(kButtonUp);
  EXPECT_EQ(d->cursor, 4);
  press(kButtonDown);
  EXPECT_EQ(d->cursor, 0);
  // UP and DOWN in one frame cancel; VULCAN in the same frame opens the row it ends on.
  pressTogether({kButtonDown});
  pressTogether({kButtonUp, kButtonDown, kButtonVulcan});
  EXPECT_EQ(d->page, DiagnosticsTask::kOutputTest);
  EXPECT_EQ(d->cursor, 0);
}

// Each page's checks all run in order; the later ones still act on the frame an earlier one
// went back to the main page, and they act on the cursor it set.
TEST_F(Diagnostics, APagesLaterChecksStillRunInTheFrameItReturns) {
  struct Case {
    const char* what;
    int page;
    std::vector<LogicalButton> buttons;
    int cursorAfter;
  };
  const Case cases[] = {
      {"output test: START then DOWN", DiagnosticsTask::kOutputTest, {kButtonStart, kButtonDown}, 2},
      {"output test: START then UP", DiagnosticsTask::kOutputTest, {kButtonStart, kButtonUp}, 0},
      {"game settings: START then DOWN", DiagnosticsTask::kGameSettings, {kButtonStart, kButtonDown}, 3},
      {"game settings: START then UP", DiagnosticsTask::kGameSettings, {kButtonStart, kButtonUp}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiagnosticsTask* d = open();
    openPage(d, c.page);
    pressTogether(c.buttons);
    EXPECT_EQ(d->page, DiagnosticsTask::kMain);
    EXPECT_EQ(d->cursor, c.cursorAfter);
    taskList().destroyAll();
  }
}

TEST_F(Diagnostics, GameSettingsStepWrapResetWithMissileAndStoreInMemoryOnly) {
  resourceBank().settings.difficulty = 3;
  resourceBank().settings.numberOfLives = 0;
  resourceBank().settings.extendSetting = 2;
  clearEvents();
  DiagnosticsTask* d = open();
  openPage(d, DiagnosticsTask::kGameSettings);
  press(kButtonRight);  // HARDEST wraps to EASY
  EXPECT_EQ(d->difficulty, 0);
  press(kButtonLeft);  // and back
  EXPECT_EQ(d->difficulty, 3);
  pressTimes(kButtonDown, 2);
  press(kButtonLeft);  // 3 LIVES to 5 LIVES
  EXPECT_EQ(d->numberOfLives, 2);
  press(kButtonUp);
  press(kButtonRight);
  EXPECT_EQ(d->missileReload, 2);
  // A held RIGHT does not repeat.
  hold({kButtonRight});
  frames(20);
  hold({});
  frames(1);
  EXPECT_EQ(d->missileReload, 3);
  // Nothing reaches the Settings until the page is left.
  EXPECT_EQ(resourceBank().settings.difficulty, 3);
  EXPECT_EQ(resourceBank().settings.missileReload, 1);

  // MISSILE: NORMAL, NORMAL, 3 LIVES, NO EXTEND, on the page at once.
  press(kButtonMissile);
  EXPECT_EQ(d->difficulty, 1);
  EXPECT_EQ(d->missileReload, 1);
  EXPECT_EQ(d->numberOfLives, 0);
  EXPECT_EQ(d->extendSetting, 0);
  expectTexts(texts(), {{112, 72, kGreen, "NORMAL"},
                        {112, 96, kGreen, "NORMAL"},
                        {112, 120, kGreen, "3 LIVES"},
                        {112, 144, kGreen, "NO EXTEND"}});
  press(kButtonStart);
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  EXPECT_EQ(d->cursor, 2);
  const Settings& s = resourceBank().settings;
  EXPECT_EQ(s.difficulty, 1);
  EXPECT_EQ(s.missileReload, 1);
  EXPECT_EQ(s.numberOfLives, 0);
  EXPECT_EQ(s.extendSetting, 0);
  // In memory only: qx.cfg is not written.
  EXPECT_TRUE(eventsOf("settings").empty());
}

TEST_F(Diagnostics, TheFifthExtendSchemeIsShownAndStepsToOneOrThree) {
  struct Case {
    LogicalButton button;
    int after;
    const char* text;
  };
  const Case cases[] = {
      {kButtonRight, 1, "5,000,000 ONLY"},
      {kButtonLeft, 3, "8,000,000 / 22,000,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    resourceBank().settings.extendSetting = 4;
    DiagnosticsTask* d = open();
    openPage(d, DiagnosticsTask::kGameSettings);
    pressTimes(kButtonUp, 1);  // 0 wraps to the EXTEND row
    EXPECT_EQ(d->cursor, 3);
    expectTexts(texts(), {{112, 144, kGreen, "8,000,000 EVERY"}});
    // Left untouched, it is stored back as it was.
    press(kButtonStart);
    EXPECT_EQ(resourceBank().settings.extendSetting, 4);
    press(kButtonVulcan);
    press(kButtonUp);
    press(c.button);
    EXPECT_EQ(d->extendSetting, c.after);
    expectTexts(texts(), {{112, 144, kGreen, c.text}});
    taskList().destroyAll();
  }
}

TEST_F(DiagnosticsOnABoard, TheServiceButtonLeavesThePagesAndKeepsTheSettings) {
  DiagnosticsTask* d = open();
  openPage(d, DiagnosticsTask::kGameSettings);
  press(kButtonRight);
  boardButtons = kBoardServiceButton;
  frames(1);
  boardButtons = 0;
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  EXPECT_EQ(d->cursor, 2);
  EXPECT_EQ(resourceBank().settings.difficulty, 2);
  // The input test and the output test leave on it too.
  d->cursor = 0;
  press(kButtonVulcan);
  boardButtons = kBoardServiceButton;
  frames(1);
  boardButtons = 0;
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  EXPECT_EQ(d->cursor, 0);
  openPage(d, DiagnosticsTask::kOutputTest);
  boardButtons = kBoardServiceButton;
  frames(1);
  boardButtons = 0;
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  EXPECT_EQ(d->cursor, 1);
}

TEST_F(DiagnosticsOnABoard, TheOutputTestSendsEachRowsLampCommand) {
  DiagnosticsTask* d = open();
  openPage(d, DiagnosticsTask::kOutputTest);
  clearEvents();
  for (int row = 0; row < 10; ++row) {
    press(kButtonVulcan);
    press(kButtonDown);
  }
  EXPECT_EQ(d->cursor, 0);  // 9 wraps to 0
  EXPECT_EQ(eventsOf("lamp"), (std::vector<std::string>{"lamp 5", "lamp 6", "lamp 4", "lamp 8", "lamp 9", "lamp 7",
                                                        "lamp 11", "lamp 12", "lamp 13", "lamp 10"}));
  // START with VULCAN: back to the main page, and the row under the cursor it set is sent.
  clearEvents();
  pressTogether({kButtonStart, kButtonVulcan});
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  EXPECT_EQ(eventsOf("lamp"), std::vector<std::string>{"lamp 6"});
}

TEST_F(Diagnostics, WithoutABoardTheOutputTestMovesButSendsNothing) {
  DiagnosticsTask* d = open();
  openPage(d, DiagnosticsTask::kOutputTest);
  press(kButtonUp);
  EXPECT_EQ(d->cursor, 9);
  press(kButtonVulcan);
  expectTexts(texts(), {{96, 144, kRed, ">"}});
  EXPECT_TRUE(eventsOf("lamp").empty());
  EXPECT_TRUE(eventsOf("board").empty());
}

TEST_F(Diagnostics, AJoystickButtonHeldIsGivenToEveryRowTheCursorPasses) {
  auto& joy = inputManager().joyButton();
  DiagnosticsTask* d = open();
  openPage(d, DiagnosticsTask::kJoystickSetup);
  // Button 9 held while DOWN runs the cursor from VULCAN to INPUT METHOD.
  for (int i = 0; i < 4; ++i) {
    hold({kButtonDown}, 9);
    frames(1);
    hold({}, 9);
    frames(1);
  }
  EXPECT_EQ(d->cursor, 4);
  EXPECT_EQ(joy[kButtonVulcan], 9);
  EXPECT_EQ(joy[kButtonMissile], 9);
  EXPECT_EQ(joy[kButtonBoost], 9);
  EXPECT_EQ(joy[kButtonStart], 9);
  hold({});
  expectTexts(texts(), {{160, 64, kGreen, "10"}, {160, 112, kGreen, "10"}});

  // INPUT METHOD and UP/DOWN REVERSE toggle both ways.
  press(kButtonRight);
  EXPECT_EQ(d->analogMove, 1);
  press(kButtonDown);
  press(kButtonLeft);
  EXPECT_EQ(d->upDownReverse, 1);
  expectTexts(texts(), {{224, 128, kGreen, "ANALOG"}, {224, 144, kGreen, "REVERSE"}});
  // RESET TO DEFAULT gives the buttons back at once; the two flags stay.
  press(kButtonDown);
  press(kButtonVulcan);
  EXPECT_EQ(joy[kButtonVulcan], 0);
  EXPECT_EQ(joy[kButtonMissile], 1);
  EXPECT_EQ(joy[kButtonBoost], 2);
  EXPECT_EQ(joy[kButtonStart], 3);
  EXPECT_EQ(d->analogMove, 1);
  EXPECT_FALSE(resourceBank().settings.analogMove);
  // SAVE AND RETURN stores the flags in memory and goes back to GAME SETTINGS.
  clearEvents();
  press(kButtonDown);
  press(kButtonVulcan);
  EXPECT_EQ(d->page, DiagnosticsTask::kMain);
  EXPECT_EQ(d->cursor, 2);
  EXPECT_TRUE(resourceBank().settings.analogMove);
  EXPECT_TRUE(resourceBank().settings.upDownReverse);
  EXPECT_TRUE(eventsOf("settings").empty());
}

TEST_F(Diagnostics, TheJoystickSetupRemapsOnlyRowsZeroToThree) {
  auto& joy = inputManager().joyButton();
  DiagnosticsTask* d = open();
  openPage(d, DiagnosticsTask::kJoystickSetup);
  pressTimes(kButtonUp, 3);  // 0 wraps to 7, then 6, 5
  EXPECT_EQ(d->cursor, 5);
  hold({}, 12);
  frames(3);
  hold({});
  frames(1);
  EXPECT_EQ(joy[kButtonVulcan], 0);
  EXPECT_EQ(joy[kButtonMissile], 1);
  EXPECT_EQ(joy[kButtonBoost], 2);
  EXPECT_EQ(joy[kButtonStart], 3);
}

TEST_F(Diagnostics, ExitShowsItsPageFor121FramesThenTheTitleWithItsMusic) {
  DiagnosticsTask* d = open();
  press(kButtonUp);
  clearEvents();
  hold({kButtonVulcan});
  frames(1);
  hold({});
  EXPECT_EQ(d->page, DiagnosticsTask::kExit);
  // The frame it was chosen in and 120 more show the page; the title comes in the 121st.
  frames(119);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"DiagnosticsTask"});
  expectTexts(texts(), {{88, 120, kYellow, "END OF DIAGNOSTICS"}});
  EXPECT_EQ(d->counter, 120);
  frames(1);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"TitleTask"});
  EXPECT_EQ(eventsOf("music play"), std::vector<std::string>{"music play mus/bgm0in.ogg mus/bgm0lp.ogg"});
  EXPECT_EQ(taskList().musicCaption()->track, 0);
}

}  // namespace
