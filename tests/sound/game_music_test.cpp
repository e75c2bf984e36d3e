// The shipped tracks in the game: each of the seven, started through the MusicCaption as a
// screen does, streams on SDL's audio device (the dummy driver under the tests) from the
// files beside the game: its buffer holds the decoded intro and loop, sample for sample, and
// nothing is logged about them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "app/application.h"
#include "app/music_caption.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "common/test_directory.h"
#include "engine/log.h"
#include "engine/stream.h"
#include "sound/support/shipped_sound.h"

namespace {

// The samples the music's stream buffer holds in one of its two halves.
std::vector<std::int16_t> bufferHalf(engine::Handle buffer, int half) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  int bytes1 = 0, bytes2 = 0;
  std::vector<std::int16_t> samples;
  if (!engine::stream::lock(buffer, half * MusicPlayer::kHalfBytes, MusicPlayer::kHalfBytes, &part1, &bytes1, &part2,
                            &bytes2))
    return samples;
  const auto* a = static_cast<const std::int16_t*>(part1);
  samples.assign(a, a + bytes1 / 2);
  if (bytes2 > 0) {
    const auto* b = static_cast<const std::int16_t*>(part2);
    samples.insert(samples.end(), b, b + bytes2 / 2);
  }
  engine::stream::unlock(buffer);
  return samples;
}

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

  // The worker fills the buffer on this thread, one pass a frame, so that what the buffer
  // holds can be read between two fills.
  MusicPlayer& player = musicPlayer();
  player.workerMode = MusicPlayer::WorkerMode::ByHand;
  constexpr int kHalfSamples = MusicPlayer::kHalfBytes / 2;
  for (int track = 0; track < MusicCaption::kTrackCount; ++track) {
    SCOPED_TRACE("track " + std::to_string(track));
    // What the track's first second must sound like: the intro, then the loop's start.
    const auto intro = soundtest::decodeOgg("mus/bgm" + std::to_string(track) + "in.ogg");
    const auto loop = soundtest::decodeOgg("mus/bgm" + std::to_string(track) + "lp.ogg");
    ASSERT_TRUE(intro.ok && loop.ok);
    std::vector<std::int16_t> expected = intro.samples;
    while (expected.size() < 2u * kHalfSamples) expected.insert(expected.end(), loop.samples.begin(), loop.samples.end());
    expected.resize(2u * kHalfSamples);
    ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](std::int16_t v) { return v != 0; }));

    taskList().musicCaption()->play(track, true);
    ASSERT_TRUE(player.playing());
    // Filled at the start: the first half. The notice that it plays brings the second.
    EXPECT_EQ(bufferHalf(player.buffer, 0), std::vector<std::int16_t>(expected.begin(), expected.begin() + kHalfSamples));
    for (int frame = 0; frame < 40 && player.stream->fills < 2; ++frame) {
      application::runFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_EQ(player.stream->fills, 2);
    EXPECT_EQ(bufferHalf(player.buffer, 1), std::vector<std::int16_t>(expected.begin() + kHalfSamples, expected.end()));
    EXPECT_TRUE(engine::stream::playing(player.buffer));
    EXPECT_TRUE(player.workerRunning());
  }
  player.workerMode = MusicPlayer::WorkerMode::Engine;
  musicPlayer().stop();
  EXPECT_EQ(logs, std::vector<std::string>{});

  engine::setLogObserver({});
  application::shutDown();
  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

}  // namespace
