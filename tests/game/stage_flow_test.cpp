// The GameTask's stage flow on fixture data: the stage function's waits and end, the files
// each stage uses, the frozen script, fatal data faults and a fresh state per game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "actors/player_craft.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "input/io_board.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "game/game_task.h"
#include "game/text_banner.h"
#include "game/support/game_fixture.h"
#include "game/support/play_helpers.h"

namespace {

using gametest::GameFixture;

class StageFlow : public GameFixture {};

TEST_F(StageFlow, AReturnedWaitEndsTheStage31FramesLater) {
  // Frame 1 starts the stage and runs to the return of 30.
  writeGameData("function stage01() return 30 end\nfunction stage02() Wait(1000) end\n");
  GameTask* game = startGame(1);
  ASSERT_NE(game, nullptr);
  frames(1);
  EXPECT_EQ(game->waitFrames, 30);
  EXPECT_EQ(resourceBank().play.stage, 1);
  frames(30);
  EXPECT_EQ(resourceBank().play.stage, 1);
  frames(1);  // frame 32: 31 frames after the return
  EXPECT_EQ(resourceBank().play.stage, 2);
  EXPECT_FALSE(game->stageStarted);
  EXPECT_EQ(game->mapRow, 0);
  frames(1);  // the next stage starts with its banner
  EXPECT_TRUE(game->stageStarted);
  EXPECT_EQ(game->waitFrames, 1000);
}

TEST_F(StageFlow, AStageThatNeverYieldsEndsOnTheNextFrame) {
  writeGameData("function stage01() x = 1 end\nfunction stage02() Wait(1000) end\n");
  startGame(1);
  frames(1);
  EXPECT_EQ(resourceBank().play.stage, 1);
  frames(1);
  EXPECT_EQ(resourceBank().play.stage, 2);
}

TEST_F(StageFlow, TheStageBannerShowsTheStageNumberNotTheFileNumber) {
  writeGameData("function stage01() Wait(1000) end\n");
  for (int stage : {1, 19}) {
    SCOPED_TRACE(stage);
    if (stage == 19) taskList().destroyAll();
    GameTask* game = stage == 1 ? startGame(stage) : nullptr;
    if (stage == 19) {
      taskList().append(std::make_unique<GameTask>(19, 0));
      game = runningGame();
    }
    ASSERT_NE(game, nullptr);
    frames(1);
    EXPECT_EQ(game->waitFrames, 1000);  // stage 19 runs stage01
    std::vector<std::string> banners;
    for (const auto& task : taskList().tasks())
      if (auto* banner = dynamic_cast<TextBanner*>(task.get())) banners.push_back(banner->text());
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], stage == 1 ? "STAGE  1" : "STAGE 19");
  }
}

TEST_F(StageFlow, StageFilesFollowTheStageNumberModulo18) {
  writeGameData("function stage16() return end\nfunction stage17() Wait(100) end\n");
  startGame(16);
  EXPECT_TRUE(logged("model: cannot find mesh/bg16.x"));
  EXPECT_TRUE(logged("model: cannot find mesh/bg17.x"));  // preloaded
  frames(2);
  EXPECT_EQ(resourceBank().play.stage, 17);
  EXPECT_TRUE(logged("model: cannot find mesh/bg18.x"));  // the preload after the change
  taskList().destroyAll();
  log_.clear();
  taskList().append(std::make_unique<GameTask>(18, 0));
  EXPECT_TRUE(logged("model: cannot find mesh/bg18.x"));
  EXPECT_TRUE(logged("model: cannot find mesh/bg01.x"));  // stage 19 uses stage 1's files
}

TEST_F(StageFlow, WithoutACraftTheScriptIsFrozen) {
  writeGameData("function stage01() Wait(5) ran = true end\n");
  GameTask* game = startGame(1);
  frames(1);
  ASSERT_EQ(game->waitFrames, 5);
  game->removePlayer();
  game->respawnTimer = 1000;
  frames(50);
  EXPECT_EQ(game->waitFrames, 5);
  EXPECT_TRUE(game->stageStarted);
}

// A screen that lies over the game (not an overlay) for its first `frames` updates.
class Cover : public Task {
 public:
  explicit Cover(int frames) : framesLeft_(frames) {}
  bool update() override { return --framesLeft_ < 0; }
  void draw() override {}
  const char* name() const override { return "Cover"; }

 private:
  int framesLeft_;
};

TEST_F(StageFlow, TheWatchdogCountsActiveFrames) {
  writeGameData(
      "function stage01() ResetWDT() Wait(59) seen = ReadWDT() Wait(1000) end\n");
  GameTask* game = startGame(1);
  frames(30);
  // Ten frames under another screen count nothing, and the wait stands still with them.
  taskList().append(std::make_unique<Cover>(10));
  frames(11);
  ASSERT_EQ(game->frameCounter, 29);
  frames(31);
  ASSERT_EQ(game->waitFrames, 1000);
  // Frame 1 reset the counter after counting itself; the read on the 61st active frame saw
  // 60, and the script got that number.
  EXPECT_EQ(gametest::globalNumber(game->luaState(), "seen"), 60.0);
  EXPECT_EQ(game->frameCounter, 60);
}

TEST_F(StageFlow, DataFaultsShowTheirBoxAndEndTheProgram) {
  struct Case {
    const char* name;
    bool script;
    std::string map;  // written as map/st01.map; empty: no file
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {"no main script", false, gametest::mapBytes(), "VORTELAN", "s/qx.lua NotFound."},
      {"no map", true, "", "VORTELAN", "map/st01.map NotFound."},
      {"short map", true, std::string(8959, '\xff'), "VORTELAN", "map/st01.map NotFound."},
  };
  startEngine();
  resourceBank();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    std::filesystem::remove_all(root_ / "s", ignored);
    std::filesystem::remove_all(root_ / "map", ignored);
    if (c.script) writeFile("s/qx.lua", "function stage01() Wait(10) end\n");
    writeFile("map/st02.map", gametest::mapBytes());
    if (!c.map.empty()) writeFile("map/st01.map", c.map);
    boxes_.clear();
    auto game = std::make_unique<GameTask>(1, 0);
    EXPECT_TRUE(game->failed());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, c.caption);
    EXPECT_EQ(boxes_[0].text, c.text);
    EXPECT_TRUE(engine::app::quitRequested());
  }
}

TEST_F(StageFlow, ChangeMapToAMissingFileEndsTheProgram) {
  writeGameData("function stage01() ChangeMap('map/none.map') Wait(10) end\n");
  GameTask* game = startGame(1);
  frames(1);
  EXPECT_TRUE(game->failed());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "map/none.map NotFound.");
}

TEST_F(StageFlow, EachGameHasAFreshStateAndIdsKeepCounting) {
  writeGameData("function stage01() if leftOver then error('kept') end leftOver = true Wait(10) end\n");
  startGame(1);
  frames(2);
  const int firstId = game()->player->id;
  taskList().destroyAll();
  taskList().append(std::make_unique<GameTask>(1, 0));
  frames(2);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_NE(game(), nullptr);
  EXPECT_GT(game()->player->id, firstId);
}

TEST_F(StageFlow, GameOverSetsTheUnlocksAndEndsAfter240Frames) {
  writeGameData("function stage01() GameOver() Wait(10000) end\n");
  registerTaskFactory(kTaskTitle, nullptr);
  GameTask* game = startGame(1);
  resourceBank().play.score = 5000000;
  frames(1);
  EXPECT_EQ(game->gameOverTimer, 1);
  frames(199);  // timer 200: the notice is appended (a stand-in that ends at once)
  EXPECT_EQ(game->gameOverTimer, 200);
  EXPECT_EQ(resourceBank().play.newUnlocks, (1u << 15) | (1u << 0) | (1u << 5));
  frames(40);
  EXPECT_EQ(game->gameOverTimer, 240);
  ASSERT_EQ(runningGame(), game);
  frames(1);
  EXPECT_EQ(runningGame(), nullptr);  // gone once the timer passed 240
}

// The stage reached is saved when the game ends, so that a program ended on the title keeps
// it; 16 is the highest stage the title offers.
TEST_F(StageFlow, TheGameOverSavesANewHighestStageUpTo16) {
  struct Case {
    int highestBefore, stage, highestAfter;
    bool written;
  };
  const Case cases[] = {
      {1, 2, 2, true}, {3, 17, 16, true}, {15, 19, 16, true}, {16, 18, 16, false}, {5, 3, 5, false},
  };
  writeGameData(
      "for n = 1, 19 do _G[string.format('stage%02d', n)] = function() GameOver() Wait(10000) end end\n");
  registerTaskFactory(kTaskTitle, nullptr);
  setSettingsDirectory(root_.string());
  startEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    std::filesystem::remove(root_ / "qx.cfg");
    Settings& settings = resourceBank().settings;
    settings.highestStage = c.highestBefore;
    taskList().append(std::make_unique<GameTask>(1, 0));
    resourceBank().play.stage = c.stage;
    frames(241);
    ASSERT_EQ(runningGame(), nullptr);
    EXPECT_EQ(settings.highestStage, c.highestAfter);
    std::ifstream in(root_ / "qx.cfg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!c.written) {
      EXPECT_TRUE(bytes.empty());
      continue;
    }
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kSettingsFileSize));
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(bytes[16])), c.highestAfter);
    // The rest of the file is what the settings in memory give.
    Settings read;
    std::array<int, 8> joyButton{};
    EXPECT_FALSE(readSettings(read, joyButton));
    EXPECT_EQ(read.highestStage, c.highestAfter);
    EXPECT_EQ(read.unlockFlags, settings.unlockFlags);
  }
  setSettingsDirectory("");
}

bool operatorButton = false;
void buttons(unsigned char* out) { *out = operatorButton ? kBoardServiceButton : 0; }

TEST_F(StageFlow, TheOperatorsButtonLeavesPlayForTheDiagnostics) {
  writeGameData("function stage01() Wait(1000) end\n");
  int built = 0;
  static int* builtCount = &built;
  registerTaskFactory(kTaskDiagnostics, [](int, int) -> std::unique_ptr<Task> {
    ++*builtCount;
    return nullptr;
  });
  IoBoard::EntryPoints board;
  board.start = [](int) { return 0; };
  board.close = [] {};
  board.send = [](int) {};
  board.getButtons = buttons;
  shutdownIoBoard();  // a board another test made in this process
  installIoBoardStandIn(board);
  startGame(1);
  // As the boot screen does; a start waits on a running engine (one that has not stopped).
  ASSERT_TRUE(ioBoard().startBoard());
  ASSERT_TRUE(ioBoard().present());
  frames(3);
  ASSERT_NE(runningGame(), nullptr);
  operatorButton = true;
  frames(1);
  operatorButton = false;
  EXPECT_EQ(runningGame(), nullptr);
  EXPECT_EQ(built, 1);
  registerTaskFactory(kTaskDiagnostics, nullptr);
  shutdownIoBoard();
}

}  // namespace
