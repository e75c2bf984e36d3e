// What a game leaves behind. Through the vortelan-headless program: a game from the title to
// its game over, with a reload still running and a new highest stage; nothing of the game is
// left over the title after it, and qx.cfg holds the stage. In the program's own frame: the
// last craft lost, the game over's fade stops the music, and the next title has it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/player_craft.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "frontend/support/frontend_fixture.h"
#include "frontend/support/harness_run.h"
#include "game/game_task.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The frame number that starts an event line.
int frameOf(const std::string& line) { return std::stoi(line.substr(0, line.find(' '))); }

class AfterAGame : public frontendtest::HarnessRun {
 protected:
  void SetUp() override {
    HarnessRun::SetUp();
    const fs::path root = dir_ / "root";
    fs::create_directory_symlink(std::string(VT_GAME_DIR) + "/mus", root / "mus");
    fs::create_directories(root / "s");
    // Stage 1 starts a reload of 550 frames and ends; stage 2 ends the game 60 frames in,
    // while the reload still runs. The title is started directly: the boot's check would
    // refuse a changed main script.
    std::ofstream(root / "s/qx.lua") << readFile(std::string(VT_SOURCE_DIR) + "/content/s/qx.lua")
                                     << "\nfunction stage01() ReloadWeapon(110) end\n"
                                        "function stage02() Wait(60) GameOver() Wait(100000) end\n";
  }
};

TEST_F(AfterAGame, NoOverlayOutlivesItAndTheStageIsSaved) {
  // VULCAN at 620 closes the EXTRA MENU notice of the game over.
  const auto events = run("--start 3 --frames 800", "1 -\n300 VULCAN\n301 -\n620 VULCAN\n621 -\n");
  const auto titles = matching(events, " task+ TitleTask");
  const auto games = matching(events, " task- GameTask");
  ASSERT_EQ(titles.size(), 2u);
  ASSERT_EQ(games.size(), 1u);
  const int gameEnd = frameOf(games[0]);
  EXPECT_EQ(frameOf(titles[1]), gameEnd);

  // The reload ended with its game: it refills nothing and draws nothing over the title.
  const auto reloads = matching(events, " task- ReloadBanner");
  ASSERT_EQ(reloads.size(), 1u);
  EXPECT_EQ(frameOf(reloads[0]), gameEnd);

  // Stage 2 was reached: qx.cfg has it, though the program ended on the title.
  const std::string cfg = readFile(dir_ / "root" / "qx.cfg");
  ASSERT_EQ(cfg.size(), 17u);
  EXPECT_EQ(static_cast<int>(cfg[16]), 2);
}

class AfterTheLastCraft : public fronttest::FrontendFrame {
 protected:
  void prepareRoot() override {
    FrontendFrame::prepareRoot();
    fs::create_directory_symlink(std::string(VT_GAME_DIR) + "/mus", root_ / "mus");
  }
};

TEST_F(AfterTheLastCraft, TheNextTitleHasItsMusicAndCaptionAgain) {
  // EXTRA MENU is open already, so the game over shows no notice to be closed.
  resourceBank().settings.unlockFlags |= 1u << 15;
  taskList().createTask(kTaskTitle, kNoTaskArgument, kNoTaskArgument);
  frames(300);
  press(kButtonVulcan);  // START
  GameTask* game = runningGame();
  ASSERT_NE(game, nullptr);
  frames(10);
  ASSERT_NE(game->player, nullptr);
  const auto started = eventsOf("music play");
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started.front(), "music play mus/bgm0in.ogg mus/bgm0lp.ogg");
  // The stage starts its own track; the title's track is made current again so that the game
  // over fades out the very track the next title asks for.
  taskList().musicCaption()->play(0, false);
  ASSERT_EQ(taskList().musicCaption()->track, 0);

  // The last craft is hit: its crash, the wait for the next one, and the game over.
  resourceBank().play.lives = 0;
  game->player->hit = true;
  clearEvents();
  int frame = 0;
  for (; frame < 1000 && runningGame(); ++frame) frames(1);
  ASSERT_EQ(runningGame(), nullptr);
  ASSERT_EQ(taskNames(), std::vector<std::string>{"TitleTask"});

  // The fade ran to silence and stopped the player; the new title started its track again
  // with its caption.
  const auto music = eventsOf("music");
  ASSERT_GE(music.size(), 2u);
  EXPECT_EQ(music[0].rfind("music fade ", 0), 0u) << music[0];
  EXPECT_EQ(music[1], "music stop");
  EXPECT_EQ(eventsOf("music play"), std::vector<std::string>{"music play mus/bgm0in.ogg mus/bgm0lp.ogg"});
  EXPECT_TRUE(musicPlayer().playing());
  EXPECT_FALSE(musicPlayer().fading);
  const MusicCaption& caption = *taskList().musicCaption();
  EXPECT_EQ(caption.track, 0);
  // Shown from the frame the title opened in, which has counted it once.
  EXPECT_EQ(caption.captionTimer, MusicCaption::kCaptionFrames - 1);
}

}  // namespace
