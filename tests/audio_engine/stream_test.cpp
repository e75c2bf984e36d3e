// The looping stream buffer: lock/unlock with wrap-around, playback position, the
// position notifications and the volume in hundredths of a decibel.
#include <gtest/gtest.h>

#include <cstring>

#include "audio_engine/support/audio_fixture.h"
#include "audio_engine/support/stream_write.h"
#include "engine/audio/mixer.h"
#include "engine/stream.h"

namespace {

using Samples = std::vector<std::int16_t>;

using vt_test::write;

// Each test creates its own stream buffer, fills it through lock and unlock where its content
// matters, and checks either the returned regions and handles or the exact frames that a pull
// mixes. Time moves only when a test pulls, so the expected samples are exact.
class StreamBuffer : public vt_test::ManualAudio {};

TEST_F(StreamBuffer, LockSplitsAtTheEndOfTheBuffer) {
  engine::Handle h = engine::stream::create({}, 32);
  ASSERT_NE(h, engine::kNone);
  void* p1 = nullptr;
  void* p2 = nullptr;
  int n1 = -1, n2 = -1;
  // 24 + 16 = 40 runs 8 bytes past the end of 32, so the region comes back as bytes 24..31 and
  // bytes 0..7.
  ASSERT_TRUE(engine::stream::lock(h, 24, 16, &p1, &n1, &p2, &n2));
  EXPECT_EQ(n1, 8);
  EXPECT_EQ(n2, 8);
  ASSERT_NE(p2, nullptr);
  // The second part begins at the start of the buffer, which puts the first part 24 bytes after
  // it.
  EXPECT_EQ(static_cast<std::uint8_t*>(p1) - static_cast<std::uint8_t*>(p2), 24);
  // One lock at a time.
  EXPECT_FALSE(engine::stream::lock(h, 0, 4, &p1, &n1, &p2, &n2));
  engine::stream::unlock(h);

  ASSERT_TRUE(engine::stream::lock(h, 0, 32, &p1, &n1, &p2, &n2));
  EXPECT_EQ(n1, 32);
  EXPECT_EQ(n2, 0);
  EXPECT_EQ(p2, nullptr);
  engine::stream::unlock(h);

  // Regions outside the buffer are refused.
  EXPECT_FALSE(engine::stream::lock(h, 32, 4, &p1, &n1, &p2, &n2));
  EXPECT_FALSE(engine::stream::lock(h, -4, 4, &p1, &n1, &p2, &n2));
  // The start is valid here, but 36 bytes is more than the whole buffer, so wrapping cannot
  // satisfy it.
  EXPECT_FALSE(engine::stream::lock(h, 0, 36, &p1, &n1, &p2, &n2));
  EXPECT_FALSE(engine::stream::lock(engine::kNone, 0, 4, &p1, &n1, &p2, &n2));
}

TEST_F(StreamBuffer, VolumeInHundredthsOfADecibel) {
  struct Case {
    int hundredthsDb;
    int stored;
    std::int16_t out;  // of a constant 20000 sample
  };
  // The gain is 10^(hundredths / 2000): -600 gives 0.50119, and 20000 times that is 10023.7,
  // expected as 10023.
  const Case cases[] = {
      {0, 0, 20000},
      {-600, -600, 10023},  // -6 dB, about half
      {-2000, -2000, 2000},  // -20 dB, a tenth
      {-10000, -10000, 0},
      {-20000, -10000, 0},  // clamped to silence
      {300, 0, 20000},      // no gain above full
  };
  // Two frames are enough for all the cases: the buffer loops and every sample in it is the same.
  engine::Handle h = engine::stream::create({}, 8);
  write(h, 0, Samples(4, 20000));
  engine::stream::play(h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hundredthsDb);
    engine::stream::setVolume(h, c.hundredthsDb);
    EXPECT_EQ(engine::stream::volume(h), c.stored);
    EXPECT_EQ(pull(1), (Samples{c.out, c.out}));
  }
}

TEST_F(StreamBuffer, MixesWithSoundEffects) {
  engine::Handle h = engine::stream::create({}, 8);
  write(h, 0, {1000, 2000, 3000, 4000});
  engine::Handle s = makeSound({10, 20, 30, 40});
  engine::stream::play(h);
  engine::sound::play(s);
  // Both hold two frames. In the third the sound has ended while the stream has wrapped, leaving
  // 1000 and 2000 alone.
  EXPECT_EQ(pull(3), (Samples{1010, 2020, 3030, 4040, 1000, 2000}));
}

TEST_F(StreamBuffer, RejectsOtherFormatsAndSizes) {
  EXPECT_EQ(engine::stream::create({22050, 2, 16}, 1024), engine::kNone);
  EXPECT_EQ(engine::stream::create({44100, 1, 16}, 1024), engine::kNone);
  EXPECT_EQ(engine::stream::create({44100, 2, 8}, 1024), engine::kNone);
  EXPECT_EQ(engine::stream::create({}, 0), engine::kNone);
  // 1022 / 4 leaves a remainder of 2 bytes, half a stereo 16-bit frame.
  EXPECT_EQ(engine::stream::create({}, 1022), engine::kNone);  // not whole frames
  EXPECT_EQ(engine::stream::create({}, -4), engine::kNone);
  EXPECT_NE(engine::stream::create({}, 176400), engine::kNone);
  // Every operation accepts kNone.
  engine::stream::play(engine::kNone);
  engine::stream::setVolume(engine::kNone, -100);
  engine::stream::setNotifications(engine::kNone, {0}, nullptr);
  engine::stream::unlock(engine::kNone);
  engine::stream::release(engine::kNone);
  EXPECT_FALSE(engine::stream::playing(engine::kNone));
  EXPECT_EQ(engine::stream::position(engine::kNone), 0);
}

}  // namespace
