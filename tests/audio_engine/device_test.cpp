// The Device backend on SDL's dummy driver (the tests' environment sets SDL_AUDIODRIVER):
// the device thread drives the mixer and the stream notifications, and an unusable
// driver falls back to the dummy one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "audio_engine/support/audio_fixture.h"
#include "audio_engine/support/stream_write.h"
#include "engine/core/internal.h"
#include "engine/log.h"
#include "engine/audio/audio_backend.h"
#include "engine/sound.h"
#include "engine/stream.h"
#include "engine/thread.h"

namespace {

// Waits (bounded) until the device thread has played the sound to its end.
bool playedOut(engine::Handle h) {
  for (int i = 0; i < 400 && engine::sound::playing(h); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !engine::sound::playing(h);
}

class AudioDevice : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::detail::stopAudio();
    if (saved_) setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  void setDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = std::string(old);
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  std::optional<std::string> saved_;
};

TEST_F(AudioDevice, DeviceThreadPullsTheMixerAndHandPullsStaySilent) {
  setDriver("dummy");
  std::vector<std::string> logged;
  engine::setLogObserver([&logged](const std::string& line) { logged.push_back(line); });
  ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Device));
  engine::setLogObserver(nullptr);
  EXPECT_EQ(engine::audio::backend().logLine(), "audio: running silent on the dummy driver");
  EXPECT_EQ(logged, std::vector<std::string>{engine::audio::backend().logLine()});
  ASSERT_TRUE(engine::audio::backend().deviceOpen());
  EXPECT_FALSE(engine::audio::deviceOpen());  // the dummy driver is not audible output

  engine::Handle h = vt_test::makeSound(std::vector<std::int16_t>(441 * 2, 1000));
  engine::sound::play(h);
  std::vector<std::int16_t> out(64, 7);
  engine::audio::pull(out.data(), 32);
  EXPECT_EQ(out, std::vector<std::int16_t>(64, 0));
  EXPECT_TRUE(playedOut(h));
}

// The window's start opens the device on a thread of its own: whoever asks for the backend
// gets the opened one, and a stop right after the start waits for the open.
TEST_F(AudioDevice, OpenedInTheBackgroundItIsThereWhenAskedForAndStopsCleanly) {
  setDriver("no-such-driver");
  ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Device, true));
  EXPECT_TRUE(engine::audio::backend().deviceOpen());
  EXPECT_EQ(engine::audio::backend().logLine(), "audio: no sound device; running silent on the dummy driver");
  engine::Handle h = vt_test::makeSound(std::vector<std::int16_t>(441 * 2, 1000));
  engine::sound::play(h);
  EXPECT_TRUE(playedOut(h));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Device, true));
    engine::detail::stopAudio();
    EXPECT_FALSE(engine::audio::backend().deviceOpen());
  }
}

TEST_F(AudioDevice, UnknownDriverFallsBackToDummy) {
  setDriver("no-such-driver");
  ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Device));
  EXPECT_TRUE(engine::audio::backend().deviceOpen());
  EXPECT_EQ(engine::audio::backend().logLine(), "audio: no sound device; running silent on the dummy driver");
  engine::Handle h = vt_test::makeSound(std::vector<std::int16_t>(441 * 2, 1000));
  engine::sound::play(h);
  EXPECT_TRUE(playedOut(h));
}

TEST_F(AudioDevice, ManualAfterDeviceClosesTheDevice) {
  setDriver("dummy");
  ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Device));
  ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Manual));
  EXPECT_FALSE(engine::audio::backend().deviceOpen());
  EXPECT_EQ(engine::audio::backend().logLine(), "");
  engine::Handle h = vt_test::makeSound({500, 600});
  engine::sound::play(h);
  std::vector<std::int16_t> out(2);
  engine::audio::pull(out.data(), 1);
  EXPECT_EQ(out, (std::vector<std::int16_t>{500, 600}));
}

TEST_F(AudioDevice, AfterStopHandPullsMixAgain) {
  // Between stop and the next start the manual backend stands in.
  setDriver("dummy");
  ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Device));
  engine::detail::stopAudio();
  EXPECT_FALSE(engine::audio::backend().deviceOpen());
  engine::Handle h = vt_test::makeSound({-700, 800});
  engine::sound::play(h);
  std::vector<std::int16_t> out(2);
  engine::audio::pull(out.data(), 1);
  EXPECT_EQ(out, (std::vector<std::int16_t>{-700, 800}));
}

TEST_F(AudioDevice, NotificationsWakeAWriterWhileTheDeviceThreadPlays) {
  // The music player's pattern: two halves, refilled from another thread on each wake-up.
  setDriver("dummy");
  ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Device));
  constexpr int kBytes = 8820;  // 50 ms
  engine::Handle h = engine::stream::create({}, kBytes);
  engine::Event event;
  engine::stream::setNotifications(h, {0, kBytes / 2}, &event);
  engine::stream::play(h);
  int wakeUps = 0;
  std::thread writer([&] {
    for (int n = 1; n <= 6; ++n) {
      if (!event.wait(2000)) return;
      ++wakeUps;
      vt_test::write(h, (n % 2) * (kBytes / 2), std::vector<std::int16_t>(kBytes / 4, static_cast<std::int16_t>(n)));
    }
  });
  writer.join();
  EXPECT_EQ(wakeUps, 6);
  int position = engine::stream::position(h);
  EXPECT_GE(position, 0);
  EXPECT_LT(position, kBytes);
  EXPECT_EQ(position % 4, 0);
}

}  // namespace
