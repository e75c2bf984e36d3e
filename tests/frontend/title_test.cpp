// The title screen: the STAGE list, the locked extra menu, what each item starts, the logo
// animation, the picture's fade, the texts, the music and the focus under the options.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "frontend/options_task.h"
#include "frontend/support/frontend_fixture.h"
#include "frontend/title_task.h"
#include "input/io_board.h"

namespace {

using fronttest::StandInTask;

struct Started {
  int kind = -1, a = -1, b = -1;
};
Started started;

// A factory receives only its two arguments, so the kind is fixed at compile time, one function
// per kind.
template <int Kind>
std::unique_ptr<Task> standIn(int a, int b) {
  started = Started{Kind, a, b};
  return std::make_unique<StandInTask>(Kind == kTaskGame ? "GameTask" : "OtherTask");
}

class Title : public fronttest::FrontendFrame {
 protected:
  void SetUp() override {
    FrontendFrame::SetUp();
    started = Started{};
    registerTaskFactory(kTaskGame, standIn<kTaskGame>);
    registerTaskFactory(kTaskExtraMenu, standIn<kTaskExtraMenu>);
  }
  void TearDown() override {
    registerTaskFactory(kTaskExtraMenu, nullptr);
    registerTaskFactory(kTaskDiagnostics, nullptr);
    FrontendFrame::TearDown();
  }
  // The settings go in before the title is built, because tests look at the STAGE list and the
  // extra menu's state without running a frame. The list owns the title: the returned pointer is
  // dead after destroyAll().
  TitleTask* startTitle(int highestStage = 1, unsigned unlockFlags = 0) {
    resourceBank().settings.highestStage = highestStage;
    resourceBank().settings.unlockFlags = unlockFlags;
    auto title = std::make_unique<TitleTask>();
    TitleTask* raw = title.get();
    taskList().append(std::move(title));
    return raw;
  }
  // Presses `button` `times` times.
  void pressTimes(LogicalButton button, int times) {
    for (int i = 0; i < times; ++i) press(button);
  }
};

TEST_F(Title, TheStageListRunsToTheHighestStageAndHoldsAtLeastOne) {
  struct Case {
    int highest;
    std::vector<std::string> options;
  };
  // The option's value counts from 0 while its text counts from 1, and a highest stage of 0 still
  // gives the single entry "1".
  const Case cases[] = {{0, {"1"}}, {1, {"1"}}, {3, {"1", "2", "3"}}};
  for (const Case& c : cases) {
    TitleTask* title = startTitle(c.highest);
    EXPECT_EQ(title->stageItem->options, c.options) << c.highest;
    EXPECT_EQ(title->stageItem->value, 0);
    taskList().destroyAll();
  }
  // A first run: LEFT and RIGHT wrap within "1".
  TitleTask* title = startTitle(1);
  frames(1);
  press(kButtonDown);
  press(kButtonRight);
  EXPECT_EQ(title->stageItem->value, 0);
  press(kButtonLeft);
  EXPECT_EQ(title->stageItem->value, 0);
}

TEST_F(Title, EachItemStartsWhatItNames) {
  struct Case {
    const char* name;
    int highest;
    int downs, rights;
    int character;
    Started expected;
    std::vector<std::string> tasksAfter;
  };
  // Negative `rights` are presses of LEFT. "STAGE 3" goes down once and right twice, so value 2
  // starts stage 3; one LEFT from value 0 wraps to value 4, stage 5. The second argument of a game
  // is the player character.
  const Case cases[] = {
      {"START", 5, 0, 0, 0, {kTaskGame, 1, 0}, {"GameTask"}},
      {"START with SUNEKA", 5, 0, 0, 1, {kTaskGame, 1, 1}, {"GameTask"}},
      {"STAGE at value 0", 5, 1, 0, 0, {kTaskGame, 1, 0}, {"GameTask"}},
      {"STAGE 3", 5, 1, 2, 0, {kTaskGame, 3, 0}, {"GameTask"}},
      {"STAGE wraps to the last", 5, 1, -1, 0, {kTaskGame, 5, 0}, {"GameTask"}},
      {"EXTRA MENU", 5, 3, 0, 0, {kTaskExtraMenu, kNoTaskArgument, kNoTaskArgument}, {"TitleTask", "OtherTask"}},
  };
  for (const Case& c : cases) {
    // Without this a case that starts nothing could pass on the result of the case before.
    started = Started{};
    resourceBank().playerCharacter = c.character;
    // Unlocked in each case, so that three presses of DOWN land on EXTRA MENU and not on QUIT
    // GAME.
    startTitle(c.highest, TitleTask::kExtraMenuUnlock);
    frames(1);
    pressTimes(kButtonDown, c.downs);
    if (c.rights >= 0) pressTimes(kButtonRight, c.rights);
    else pressTimes(kButtonLeft, -c.rights);
    press(kButtonVulcan);
    EXPECT_EQ(started.kind, c.expected.kind) << c.name;
    EXPECT_EQ(started.a, c.expected.a) << c.name;
    EXPECT_EQ(started.b, c.expected.b) << c.name;
    // A game takes the title's place, while the extra menu is added after a title that stays.
    EXPECT_EQ(taskNames(), c.tasksAfter) << c.name;
    taskList().destroyAll();
  }
  // The character lives in the resource bank and not in the title, so destroyAll() does not put it
  // back.
  resourceBank().playerCharacter = 0;
}

TEST_F(Title, OptionsLieOverTheTitleAndQuitEndsTheProgram) {
  TitleTask* title = startTitle();
  frames(1);
  pressTimes(kButtonDown, 2);
  press(kButtonVulcan);
  EXPECT_EQ(taskNames(), (std::vector<std::string>{"TitleTask", "OptionsTask"}));
  // Under the options the logo turns on, but the menu takes no input.
  const int frame = title->frameCounter;
  press(kButtonUp);
  // One press() runs two frames, hence the 2.
  EXPECT_EQ(title->frameCounter, frame + 2);
  EXPECT_EQ(title->menu.cursor, 2);
  taskList().destroyAll();

  startTitle();
  frames(1);
  press(kButtonUp);  // wraps to QUIT GAME
  press(kButtonVulcan);
  EXPECT_TRUE(engine::app::quitRequested());
  EXPECT_TRUE(taskNames().empty());
}

TEST_F(Title, MovingAndChoosingInOneFrameDoesNothing) {
  TitleTask* title = startTitle(5);
  frames(1);
  // DOWN moves the cursor from START to STAGE, but the VULCAN of the same frame starts neither of
  // them.
  hold({kButtonDown, kButtonVulcan});
  frames(1);
  hold({});
  frames(1);
  EXPECT_EQ(title->menu.cursor, 1);
  EXPECT_EQ(started.kind, -1);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"TitleTask"});
  // The flag left by that frame does not fire later.
  press(kButtonRight);
  EXPECT_EQ(started.kind, -1);
}

TEST_F(Title, ALockedExtraMenuIsSkippedBothWaysAndDrawnAtHalfAlpha) {
  TitleTask* title = startTitle();
  EXPECT_FALSE(title->menu.item(TitleTask::kExtraMenu).enabled);
  frames(1);
  // From START the steps are STAGE, OPTIONS and then QUIT GAME, as the locked item is passed over.
  pressTimes(kButtonDown, 3);
  EXPECT_EQ(title->menu.cursor, TitleTask::kQuit);
  press(kButtonUp);
  EXPECT_EQ(title->menu.cursor, TitleTask::kOptions);
  const auto texts = textsOf(recordFrame(), resourceBank().mainFont.batch);
  bool halfAlpha = false;
  // Alpha 0x7F is 127 of 255. Ten glyphs of 8 pixels are 80 wide, so centring on x 160 puts the
  // left edge at 120.
  for (const auto& t : texts) halfAlpha |= t.text == "EXTRA MENU" && t.colour == 0x7FFFFFFFu && t.x == 120 && t.y == 188;
  EXPECT_TRUE(halfAlpha);
  taskList().destroyAll();
  EXPECT_TRUE(startTitle(1, TitleTask::kExtraMenuUnlock)->menu.item(TitleTask::kExtraMenu).enabled);
}

TEST_F(Title, TheTextsStandInTheirPlacesAndColours) {
  resourceBank().play.score = 123450;
  startTitle(2);
  const auto texts = textsOf(recordFrame(), resourceBank().mainFont.batch);
  struct Expect {
    float x, y;
    unsigned colour;
    std::string text;
  };
  // Menu items are centred on x 160 and 8 pixels apart: START is 40 wide and begins at 140. The
  // scores are padded with spaces to ten characters, and those spaces are drawn as glyphs, so the
  // run begins at x 64 and not at its first digit.
  const Expect expected[] = {
      {16, 16, 0xFF00C0FF, "SCORE"},
      {160, 16, 0xFF00C0FF, "TOP"},
      {64, 16, 0xFFFFFFE0, "    123450"},
      {192, 16, 0xFFFFFFE0, "   5000000"},
      {160, 224, 0xFFFF0000, kTitleCredit},
      {140, 164, 0xFFFF7F00, "START"},
      {140, 172, 0xFFFFFFFF, "STAGE"},
      {192, 172, 0xFF00FF00, "1"},
      {132, 180, 0xFFFFFFFF, "OPTIONS"},
      {124, 196, 0xFFFFFFFF, "QUIT GAME"},
  };
  for (const Expect& e : expected) {
    bool found = false;
    for (const auto& t : texts) found |= t.x == e.x && t.y == e.y && t.colour == e.colour && t.text == e.text;
    EXPECT_TRUE(found) << e.text;
  }
  // The credit fits on the screen.
  EXPECT_LE(160 + 8 * std::string(kTitleCredit).size(), 320u);
  // The score is shared through the resource bank, so it is put back by hand.
  resourceBank().play.score = 0;
}

TEST_F(Title, ThePiecesSpinInAndThePictureFadesInAfterFrame240) {
  TitleTask* title = startTitle();
  // At the start the pieces stand 300 deep; at frame 180 the spin has reached -180 degrees
  // (mirrored) and the depth 0; from frame 280 on they rest at their offsets.
  EXPECT_FLOAT_EQ(title->piecePositions[0].z, 300.0f);
  frames(180);
  EXPECT_NEAR(title->piecePositions[0].x, 97.0f, 0.01f);
  EXPECT_NEAR(title->piecePositions[0].z, 0.0f, 0.05f);
  frames(100);
  EXPECT_EQ(title->frameCounter, 280);
  EXPECT_FLOAT_EQ(title->piecePositions[0].x, -97.0f);
  EXPECT_FLOAT_EQ(title->piecePositions[11].y, 48.0f);
  EXPECT_NEAR(title->piecePositions[11].z, 0.0f, 1e-4f);

  taskList().destroyAll();
  // A fresh title sets the frame counter back to 0, as the cases below start at frame 240.
  title = startTitle();
  struct Case {
    int frame;
    int alpha;  // -1: not drawn
  };
  // The alpha is 7 for each frame after 240, capped at 255: frame 258 gives 18 * 7 = 126, frame
  // 276 gives 252, and frame 277 would give 259.
  const Case cases[] = {{240, -1}, {241, 7}, {258, 126}, {276, 252}, {277, 255}, {400, 255}};
  for (const Case& c : cases) {
    // Stops one frame short, since recordFrame() runs the frame under test itself. From frame 240
    // to 241 that is 0 extra frames, so the cases must stay in rising order.
    frames(c.frame - 1 - title->frameCounter);
    const auto calls = recordFrame();
    ASSERT_EQ(title->frameCounter, c.frame);
    std::vector<const engine::record::Call*> renders;
    for (const auto& call : calls) {
      // With the font's batch left out, what remains is the logo's twelve pieces and, once it
      // shows, the picture.
      if (call.kind == engine::record::Kind::SpriteRender && call.handle != resourceBank().mainFont.batch) {
        renders.push_back(&call);
      }
    }
    if (c.alpha < 0) {
      ASSERT_EQ(renders.size(), 1u) << c.frame;
      EXPECT_EQ(renders[0]->quads.size(), 12u);
      continue;
    }
    // The picture is rendered first and the pieces after it.
    ASSERT_EQ(renders.size(), 2u) << c.frame;
    ASSERT_EQ(renders[0]->quads.size(), 1u);
    const auto& picture = renders[0]->quads[0];
    EXPECT_EQ(picture.colour >> 24, static_cast<unsigned>(c.alpha)) << c.frame;
    EXPECT_EQ(picture.dst.x, 160 - 144);
    EXPECT_EQ(picture.dst.y, 110 - 100.5f);
    EXPECT_EQ(picture.depth, 32767);
    EXPECT_EQ(renders[1]->quads.size(), 12u);
  }
  // The logo is drawn in the 2D perspective, switched off again before the texts.
  int on = 0, off = 0;
  for (const auto& call : recordFrame()) {
    if (call.kind != engine::record::Kind::Perspective) continue;
    (call.on ? on : off) += 1;
  }
  EXPECT_EQ(on, 1);
  EXPECT_EQ(off, 1);
}

TEST_F(Title, TheTitleMusicStartsOnceAndTheBoardBlinks) {
  // Cleared before the title is built, because the music starts without a frame being run.
  clearEvents();
  startTitle();
  EXPECT_EQ(taskList().musicCaption()->track, 0);
  EXPECT_EQ(eventsOf("music play"), std::vector<std::string>{"music play mus/bgm0in.ogg mus/bgm0lp.ogg"});
  // A second title while the track still plays leaves the music alone (after a game over's
  // fade it starts again: after_game_test.cpp).
  taskList().destroyAll();
  startTitle();
  // The events were not cleared in between, so a count of 1 means that the second title asked for
  // no music.
  EXPECT_EQ(eventsOf("music play").size(), 1u);
}

unsigned char boardButtons = 0;

class TitleOnABoard : public Title {
 protected:
  void SetUp() override {
    IoBoard::EntryPoints board;
    board.start = [](int) { return 0; };
    board.close = [] {};
    board.send = [](int) {};
    board.getButtons = [](unsigned char* buttons) { *buttons = boardButtons; };
    installIoBoardStandIn(board);
    Title::SetUp();
  }
  void TearDown() override {
    Title::TearDown();
    shutdownIoBoard();
  }
};

TEST_F(TitleOnABoard, TheServiceButtonOpensDiagnosticsOnlyOnTheBareTitle) {
  clearEvents();
  startTitle();
  EXPECT_EQ(eventsOf("lamp"), std::vector<std::string>{"lamp 12"});
  // The button stays held from here to the end, so only the factory and the Tasks in the list
  // decide what happens.
  boardButtons = kBoardServiceButton;
  // Without the diagnostics menu in the program the title stays rather than leave nothing.
  registerTaskFactory(kTaskDiagnostics, nullptr);
  frames(2);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"TitleTask"});
  registerTaskFactory(kTaskDiagnostics, standIn<kTaskDiagnostics>);
  // Under the options: nothing.
  taskList().append(std::make_unique<StandInTask>("OptionsTask"));
  // The factory is registered now, so it is the Task above the title that keeps diagnostics
  // closed.
  frames(2);
  EXPECT_EQ(started.kind, -1);
  taskList().destroyAll();
  startTitle();
  // One frame of a title with nothing over it is enough, and diagnostics then replaces the title.
  frames(1);
  EXPECT_EQ(started.kind, kTaskDiagnostics);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"OtherTask"});
  // The variable outlives the test, so a button left held would reach the next test on a board.
  boardButtons = 0;
}

}  // namespace
