// The game's own path: a Task starts track 0 through the MusicCaption, the FrameLoop's fade
// step fades it out, and SDL's audio device (the dummy driver under the tests) plays it in
// real time from the worker thread. The event log shows each call in its frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/application.h"
#include "app/music_caption.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "audio/support/ogg_builder.h"
#include "base/trace.h"
#include "common/test_directory.h"
#include "engine/log.h"
#include "engine/stream.h"

namespace {

struct FrameTask : Task {
  explicit FrameTask(std::function<void()> f) : onUpdate(std::move(f)) {}
  bool update() override {
    onUpdate();
    return false;
  }
  void draw() override {}
  const char* name() const override { return "FrameTask"; }
  std::function<void()> onUpdate;
};

TEST(GameMusic, ATrackPlaysOnTheAudioDeviceAndTheLogShowsPlayLevelFadeAndStopInTheirFrames) {
  const auto previous = std::filesystem::current_path();
  const auto root = testsupport::freshTestDirectory("vt_game_music");
  auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    testsupport::writeFileUnder(root, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  };
  write("mus/bgm0in.ogg", vt_test::oggOfFrames(11025, 1));
  write("mus/bgm0lp.ogg", vt_test::oggOfFrames(44100, 2));

  int frame = 0;
  std::vector<std::string> music;
  std::vector<std::string> logs;
  trace::setSink([&](std::string_view kind, std::string_view fields) {
    if (kind == "music") music.push_back(std::to_string(frame) + " " + std::string(fields));
  });
  engine::AppSettings settings = application::initSettings();
  settings.video = engine::VideoBackend::Null;
  settings.windowed = true;
  settings.dataRoot = root.string() + "/";
  ASSERT_EQ(settings.audio, engine::AudioBackend::Device);
  ASSERT_TRUE(application::startUp(settings, application::FirstTask{63}));  // no screen of that kind
  engine::setLogObserver([&](const std::string& line) { logs.push_back(line); });

  int positionAtFade = -1;
  taskList().append(std::make_unique<FrameTask>([&] {
    if (frame == 2) taskList().musicCaption()->play(0, true);
    if (frame == 61) {
      positionAtFade = engine::stream::position(musicPlayer().buffer);
      EXPECT_TRUE(musicPlayer().workerRunning());
      EXPECT_EQ(engine::stream::volume(musicPlayer().buffer), -193);  // the default music volume, 80
      musicPlayer().fadeOut(musicPlayer().level * 0.00625f);
    }
  }));
  bool soundedBeforeFade = false;
  for (frame = 1; frame <= 230; ++frame) {
    application::runFrame();
    // The null video backend does not pace; the device plays in real time meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    if (frame > 2 && frame < 61 && engine::stream::position(musicPlayer().buffer) > 0) soundedBeforeFade = true;
  }
  EXPECT_TRUE(soundedBeforeFade);
  EXPECT_GT(positionAtFade, 0);
  EXPECT_FALSE(musicPlayer().playing());
  EXPECT_EQ(MusicPlayer::liveWorkerThreads(), 0);
  EXPECT_EQ(music, (std::vector<std::string>{"2 play mus/bgm0in.ogg mus/bgm0lp.ogg", "2 stop", "2 level 0.8000",
                                             "61 fade 0.0050", "221 stop"}));
  EXPECT_EQ(logs, std::vector<std::string>{});

  engine::setLogObserver({});
  application::shutDown();
  trace::setSink({});
  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

}  // namespace
