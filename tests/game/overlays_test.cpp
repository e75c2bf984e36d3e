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
