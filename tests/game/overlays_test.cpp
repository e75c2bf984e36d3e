// The overlays of play: the reload, the pause, the cut-in, the mission complete and the
// stage results, each against its frame counts.
#include <gtest/gtest.h>

#include <memory>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "game/cutin_task.h"
#include "game/game_task.h"
#include "game/mission_complete_task.h"
#include "game/pause_task.h"
#include "game/reload_banner.h"
#include "game/results_task.h"
#include "game/support/game_fixture.h"
#include "engine/input.h"
#include "input/input_manager.h"
#include "input/io_board.h"

namespace {

using gametest::GameFixture;

TEST(ReloadCounts, TheSettingAdjustsTheCount) {
  struct Case {
    int count, setting, adjusted;
  };
  const Case cases[] = {{20, 0, 30}, {20, 1, 20}, {20, 2, 10}, {20, 3, 5}, {10, 3, 0}, {0, 2, 0}, {-5, 0, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReloadBanner::adjustedCount(c.count, c.setting), c.adjusted) << c.count << " " << c.setting;
  }
}

TEST(CutinScale, OpensAndCloses) {
  EXPECT_FLOAT_EQ(CutinTask::verticalScale(1), 1.0f / 19);   // the first frame drawn
  EXPECT_FLOAT_EQ(CutinTask::verticalScale(20), 1.0f);
  EXPECT_FLOAT_EQ(CutinTask::verticalScale(120), 1.0f);
  EXPECT_FLOAT_EQ(CutinTask::verticalScale(140), 1.0f / 20);  // the last
}

class Overlays : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    writeGameData("function stage01() Wait(100000) end\n");
    startGame(1);
    frames(1);
  }
  // Updates the task alone until it finishes; the number of its last update.
  static int updatesUntilDone(Task& task, int limit = 1000) {
    for (int i = 1; i <= limit; ++i)
      if (task.update()) return i;
    return 0;
  }
};

TEST_F(Overlays, ReloadPastNinetyEightMissilesGivesPoints) {
  PlayState& play = resourceBank().play;
  resourceBank().settings.missileReload = 1;
  play.missiles = 90;
  play.score = 0;
  ReloadBanner banner(20);
  EXPECT_EQ(updatesUntilDone(banner), 5 * 20 + 1);
  EXPECT_EQ(play.missiles, 99);
  EXPECT_EQ(play.score, 11 * 100000);
  EXPECT_EQ(taskList().reloadBanner, &banner);
}

TEST_F(Overlays, ReloadStandsStillWhileThePauseIsOnTop) {
  PlayState& play = resourceBank().play;
  play.missiles = 10;
  taskList().append(std::make_unique<ReloadBanner>(20));
  taskList().append(std::make_unique<PauseTask>());
  frames(30);
  EXPECT_EQ(play.missiles, 10);
}

bool startHeld = false;
bool keyDown(int scanCode) { return startHeld && scanCode == engine::input::kScanReturn; }

TEST_F(Overlays, StartOnTheFirstFramesDoesNotCloseThePause) {
  InputManager::DeviceReader reader;
  reader.keyDown = keyDown;
  inputManager().setDeviceReader(reader);
  // Pressed (holdCount 1) on the frame the game sees it, and on each of the next two frames.
  for (int press = 0; press < 3; ++press) {
    startHeld = true;
    frames(1);
    startHeld = false;
    frames(1);
  }
  // The first press opened the pause (its first update ran in the same frame); the second
  // came on its third update and did nothing; the third, on its fifth, closed it.
  int pauses = 0;
  for (const auto& name : taskNames()) pauses += name == "PauseTask";
  EXPECT_EQ(pauses, 0);
  startHeld = true;
  frames(1);
  startHeld = false;
  frames(1);
  pauses = 0;
  for (const auto& name : taskNames()) pauses += name == "PauseTask";
  EXPECT_EQ(pauses, 1);
  inputManager().setDeviceReader(InputManager::DeviceReader{});
}

TEST_F(Overlays, CutinEndsOnIts141stUpdate) {
  CutinTask cutin(1);
  EXPECT_EQ(updatesUntilDone(cutin), 141);
}

TEST_F(Overlays, MissionCompleteLeadsIntoTheCredits) {
  resourceBank().play.extendsLeft = 5;
  auto mission = std::make_unique<MissionCompleteTask>();
  EXPECT_EQ(resourceBank().play.extendsLeft, 0);
  EXPECT_EQ(taskList().missionComplete, mission.get());
  EXPECT_EQ(updatesUntilDone(*mission), 300);
  EXPECT_EQ(taskNames().back(), "StaffCreditsTask");
  mission.reset();
  EXPECT_EQ(taskList().missionComplete, nullptr);
  EXPECT_NE(taskList().staffCredits, nullptr);
}

TEST_F(Overlays, ResultsCountEachHitThenClose) {
  struct Case {
    int hits, lastUpdate;
  };
  for (const Case& c : {Case{12, 66}, Case{0, 30}, Case{1, 33}}) {
    PlayState& play = resourceBank().play;
    play.hitCount = c.hits;
    play.score = 5;
    ResultsTask results;
    EXPECT_EQ(play.hitCount, 0);
    EXPECT_EQ(updatesUntilDone(results), c.lastUpdate) << c.hits;
    EXPECT_EQ(results.bonus(), c.hits * 20000);
    EXPECT_EQ(play.score, 5 + c.hits * 20000);
  }
}

}  // namespace

namespace {

std::uint8_t boardButtons = 0;

// Every overlay a game can have at once: the reload and the cut-in of stage 1, the results
// of its end, the STAGE banner and the mission complete of stage 2. The game then ends in
// one of its ways; nothing of it may act afterwards.
class OverlaysAtGameEnd : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    boardButtons = 0;
    IoBoard::EntryPoints board;
    board.start = [](int) { return 0; };
    board.close = [] {};
    board.send = [](int) {};
    board.getButtons = [](unsigned char* out) { *out = boardButtons; };
    shutdownIoBoard();
    installIoBoardStandIn(board);
    registerTaskFactory(kTaskTitle, nullptr);
    registerTaskFactory(kTaskDiagnostics, nullptr);
    writeGameData(
        "function stage01() SetBGSpeed(0) ReloadWeapon(60) Cutin(1) end\n"
        "function stage02() SetBGSpeed(0) Ending() Wait(100000) end\n"
        "function stage03() SetBGSpeed(0) Wait(100000) end\n");
  }
  void TearDown() override {
    boardButtons = 0;
    GameFixture::TearDown();
    shutdownIoBoard();
    installIoBoardStandIn(IoBoard::EntryPoints{});
  }
  int count(const char* name) const {
    int n = 0;
    for (const auto& task : taskNames()) n += task == name;
    return n;
  }
};

TEST_F(OverlaysAtGameEnd, EndWithTheirGameAndNeverTouchTheNextOne) {
  // What a game of stage 3 alone has after 400 frames.
  PlayState& play = resourceBank().play;
  startGame(3);
  // As the boot screen does; a start waits on a running engine.
  ASSERT_TRUE(ioBoard().startBoard());
  frames(400);
  const int aloneScore = play.score, aloneMissiles = play.missiles;
  taskList().destroyAll();
  ASSERT_EQ(aloneMissiles, 40);

  enum class End { GameOver, Abandon, Service };
  for (End end : {End::GameOver, End::Abandon, End::Service}) {
    SCOPED_TRACE(static_cast<int>(end));
    taskList().append(std::make_unique<GameTask>(1, 0));
    // 100 hits count for 300 frames and the reload of 60 units takes 300: both outlive the
    // 241 frames of a game over.
    play.hitCount = 100;
    frames(4);
    ASSERT_EQ(play.stage, 2);
    for (const char* name : {"ReloadBanner", "CutinTask", "ResultsTask", "TextBanner", "MissionCompleteTask"})
      ASSERT_GE(count(name), 1) << name;

    switch (end) {
      case End::GameOver:
        game()->gameOverTimer = 1;
        frames(239);
        ASSERT_NE(game(), nullptr);
        frames(1);
        break;
      case End::Abandon:
      case End::Service:
        boardButtons = end == End::Abandon ? kBoardAbandonButton : kBoardServiceButton;
        frames(1);
        boardButtons = 0;
        break;
    }
    ASSERT_EQ(game(), nullptr);
    // Gone in the frame their game ended, before anything is drawn over the next screen.
    EXPECT_EQ(taskNames(), std::vector<std::string>{});
    EXPECT_EQ(taskList().reloadBanner, nullptr);
    EXPECT_EQ(taskList().missionComplete, nullptr);

    // The next game starts with its own stock and score, and no credits come.
    taskList().append(std::make_unique<GameTask>(3, 0));
    frames(400);
    EXPECT_EQ(play.missiles, aloneMissiles);
    EXPECT_EQ(play.score, aloneScore);
    EXPECT_EQ(count("StaffCreditsTask"), 0);
    taskList().destroyAll();
  }
}

}  // namespace
