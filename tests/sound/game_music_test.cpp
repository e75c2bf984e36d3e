// The shipped tracks in the game: each of the seven, started through the MusicCaption as a
// screen does, streams on SDL's audio device (the dummy driver under the tests) from the
// files beside the game, and nothing is logged about them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/application.h"
#include "app/music_caption.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "common/test_directory.h"
#include "engine/log.h"
#include "engine/stream.h"

namespace {

TEST(GameMusic, EveryShippedTrackStreamsFromBesideTheGame) {
  const auto previous = std::filesystem::current_path();
  // The game's settings file is written where the game runs: a scratch folder, with the
  // pack and the music of the game linked in.
  const auto root = testsupport::freshTestDirectory("vt_sound_music");
  std::filesystem::create_symlink(std::string(VT_GAME_DIR) + "/qx.p", root / "qx.p");
  std::filesystem::create_directory_symlink(std::string(VT_GAME_DIR) + "/mus", root / "mus");
  std::vector<std::string> logs;
  engine::AppSettings settings = application::initSettings();
  settings.video = engine::VideoBackend::Null;
  settings.windowed = true;
  settings.dataRoot = root.string() + "/";
  ASSERT_TRUE(application::startUp(settings, application::FirstTask{63}));  // no screen of that kind
  engine::setLogObserver([&](const std::string& line) { logs.push_back(line); });

  for (int track = 0; track < MusicCaption::kTrackCount; ++track) {
    SCOPED_TRACE("track " + std::to_string(track));
    taskList().musicCaption()->play(track, true);
    ASSERT_TRUE(musicPlayer().playing());
    bool sounded = false;
    for (int frame = 0; frame < 40 && !sounded; ++frame) {
      application::runFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      sounded = engine::stream::position(musicPlayer().buffer) > 0;
    }
    EXPECT_TRUE(sounded);
    EXPECT_TRUE(musicPlayer().workerRunning());
  }
  musicPlayer().stop();
  EXPECT_EQ(logs, std::vector<std::string>{});

  engine::setLogObserver({});
  application::shutDown();
  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

}  // namespace
