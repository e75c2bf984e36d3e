// The MusicPlayer heard through the mixer pulled by hand: the intro passes into the loop
// and the loop into its own start inside one half, sample for sample; volumes, fades,
// missing and unplayable files, and the worker thread's stop.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/application.h"
#include "audio/music_player.h"
#include "audio/support/music_fixture.h"
#include "audio/support/ogg_builder.h"
#include "engine/stream.h"

namespace {

using vt_test::encodeOgg;
using vt_test::firstDifference;
using vt_test::looped;
using vt_test::testSignal;
using Samples = std::vector<std::int16_t>;

class MusicPlayerTest : public vt_test::MusicTest {};

TEST_F(MusicPlayerTest, IntroPassesIntoTheLoopAndTheLoopIntoItsStartSampleExact) {
  struct Case {
    const char* name;
    int introFrames, loopFrames;
  };
  const Case cases[] = {
      {"an intro shorter than half a second, a loop that ends mid-half", 13230, 35280},
      {"an intro of exactly one half", 22050, 30000},
      {"a loop shorter than a half wraps more than once in it", 30001, 8000},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = "mus/in" + std::to_string(n) + ".ogg", lp = "mus/lp" + std::to_string(n) + ".ogg";
    ++n;
    const Samples intro = writeTrack(in, c.introFrames, 1);
    const Samples loop = writeTrack(lp, c.loopFrames, 2);
    ASSERT_EQ(intro.size(), static_cast<std::size_t>(c.introFrames) * 2);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(c.loopFrames) * 2);

    MusicPlayer player;
    ASSERT_FALSE(player.play(in, lp));
    // The intro, then the loop until it has wrapped twice, and a second more.
    const int frames = c.introFrames + 2 * c.loopFrames + 44100;
    const Samples out = pullFrames(player, frames);
    Samples expected = intro;
    const Samples rest = looped(loop, 0, frames - c.introFrames);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(firstDifference(out, expected), -1);
    EXPECT_TRUE(player.workerRunning());
    player.stop();
  }
}

TEST_F(MusicPlayerTest, FadeOfOneHundredSixtiethReachesZeroAfter160FramesAndStops) {
  writeTrack("in.ogg", 4410, 1);
  writeTrack("lp.ogg", 44100, 2);
  MusicPlayer player;
  player.setMasterVolume(0.8f);
  ASSERT_FALSE(player.play("in.ogg", "lp.ogg"));
  EXPECT_FLOAT_EQ(player.level, 0.8f);
  ASSERT_NE(player.buffer, engine::kNone);
  EXPECT_EQ(engine::stream::volume(player.buffer), -193);

  player.fadeOut(player.level * 0.00625f);
  for (int frame = 1; frame < 160; ++frame) {
    application::musicFadeStep(player);
    pullFrames(player, 735);
    ASSERT_TRUE(player.playing()) << frame;
    ASSERT_EQ(engine::stream::volume(player.buffer), musicVolumeHundredthsDb(player.level)) << frame;
  }
  application::musicFadeStep(player);
  EXPECT_FALSE(player.playing());
  EXPECT_FALSE(player.fading);
  EXPECT_EQ(player.buffer, engine::kNone);

  // The next track starts at masterVolume again.
  ASSERT_FALSE(player.play("in.ogg", "lp.ogg"));
  EXPECT_FLOAT_EQ(player.level, 0.8f);
  EXPECT_EQ(engine::stream::volume(player.buffer), -193);
}

TEST_F(MusicPlayerTest, MusicVolumeZeroPlaysSilently) {
  writeTrack("in.ogg", 4410, 1);
  writeTrack("lp.ogg", 44100, 2);
  MusicPlayer player;
  player.setMasterVolume(0.0f);
  ASSERT_FALSE(player.play("in.ogg", "lp.ogg"));
  EXPECT_EQ(engine::stream::volume(player.buffer), -10000);
  EXPECT_TRUE(engine::stream::playing(player.buffer));
  EXPECT_EQ(pullFrames(player, 44100), Samples(88200, 0));
  // setLevel reaches the playing buffer.
  player.setLevel(0.5f);
  EXPECT_EQ(engine::stream::volume(player.buffer), -602);
}

TEST_F(MusicPlayerTest, MissingFilesAreLoggedAndNothingPlays) {
  writeTrack("mus/in.ogg", 4410, 1);
  writeTrack("mus/lp.ogg", 4410, 2);
  const struct {
    const char* intro;
    const char* loop;
    const char* log;
  } cases[] = {
      {"mus/none.ogg", "mus/lp.ogg", "Music File Not Found:mus/none.ogg"},
      {"mus/in.ogg", "mus/none.ogg", "Music File Not Found:\n   mus/none.ogg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    MusicPlayer player;
    logLines.clear();
    EXPECT_TRUE(player.play(c.intro, c.loop));
    EXPECT_EQ(logLines, std::vector<std::string>{c.log});
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.buffer, engine::kNone);
    EXPECT_EQ(pull(100), Samples(200, 0));
  }
}

TEST_F(MusicPlayerTest, UnplayableFilesLeaveNoMusicAndALogLine) {
  writeTrack("good.ogg", 4410, 1);
  writeBytes("empty.ogg", {});
  writeBytes("text.ogg", std::vector<std::uint8_t>(5000, 'o'));
  writeBytes("mono.ogg", encodeOgg(testSignal(4410, 1, 1), 1, 44100));
  writeBytes("48k.ogg", encodeOgg(testSignal(4410, 2, 1), 2, 48000));
  for (const char* bad : {"empty.ogg", "text.ogg", "mono.ogg", "48k.ogg"}) {
    for (bool asIntro : {true, false}) {
      SCOPED_TRACE(std::string(bad) + (asIntro ? " as intro" : " as loop"));
      MusicPlayer player;
      player.workerMode = MusicPlayer::WorkerMode::Thread;
      logLines.clear();
      EXPECT_TRUE(asIntro ? player.play(bad, "good.ogg") : player.play("good.ogg", bad));
      EXPECT_FALSE(player.playing());
      EXPECT_FALSE(player.thread.joinable());
      EXPECT_EQ(MusicPlayer::liveWorkerThreads(), 0);
      ASSERT_FALSE(logLines.empty());
      EXPECT_NE(logLines[0].find(bad), std::string::npos) << logLines[0];
    }
  }
}

// Bytes are missing from the middle of the loop: its pages announce more samples than
// come. Decoding fails there, two seconds in; the worker leaves its loop and stops the
// buffer, the game goes on, and the next stop releases the rest.
TEST_F(MusicPlayerTest, DecodingErrorMidStreamEndsTheWorkerAndStopReleasesIt) {
  std::vector<std::uint8_t> bytes = vt_test::oggOfFrames(88200, 2);
  bytes.erase(bytes.begin() + static_cast<long>(bytes.size() / 2), bytes.begin() + static_cast<long>(bytes.size() / 2 + 2000));
  writeBytes("lp.ogg", bytes);
  const Samples intro = writeTrack("in.ogg", 88200, 1);
  MusicPlayer player;
  ASSERT_FALSE(player.play("in.ogg", "lp.ogg"));
  logLines.clear();
  EXPECT_EQ(firstDifference(pullFrames(player, 66150), Samples(intro.begin(), intro.begin() + 132300)), -1);
  EXPECT_TRUE(player.workerRunning());
  pullFrames(player, 44100);
  EXPECT_FALSE(player.workerRunning());
  EXPECT_EQ(logLines, std::vector<std::string>{"music: decoding lp.ogg failed; the music stops"});
  EXPECT_FALSE(engine::stream::playing(player.buffer));
  EXPECT_TRUE(player.playing());
  EXPECT_EQ(pull(735), Samples(1470, 0));
  player.stop();
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(player.buffer, engine::kNone);
}

// Waits for the worker thread's first fill: the buffer plays once half 0 is written.
bool startedPlaying(const MusicPlayer& player) {
  for (int i = 0; i < 5000; ++i) {
    if (engine::stream::playing(player.buffer)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST_F(MusicPlayerTest, WorkerThreadFillsTheFirstHalfAndStopJoinsIt) {
  const Samples intro = writeTrack("in.ogg", 30000, 1);
  writeTrack("lp.ogg", 44100, 2);
  MusicPlayer player;
  player.workerMode = MusicPlayer::WorkerMode::Thread;

  // Stop while nothing plays does nothing.
  player.stop();
  EXPECT_EQ(MusicPlayer::liveWorkerThreads(), 0);

  ASSERT_FALSE(player.play("in.ogg", "lp.ogg"));
  // Two plays in one frame leave one thread.
  ASSERT_FALSE(player.play("in.ogg", "lp.ogg"));
  EXPECT_EQ(MusicPlayer::liveWorkerThreads(), 1);
  ASSERT_TRUE(startedPlaying(player));
  EXPECT_EQ(firstDifference(pull(22050), Samples(intro.begin(), intro.begin() + 44100)), -1);
  pull(30000);  // the worker is woken and fills while it plays

  player.stop();
  EXPECT_FALSE(player.thread.joinable());
  EXPECT_EQ(MusicPlayer::liveWorkerThreads(), 0);
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(player.buffer, engine::kNone);
  EXPECT_EQ(pull(100), Samples(200, 0));
}

}  // namespace
