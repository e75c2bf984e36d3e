// The mixer as the manual backend's pull sees it: sound effects restarting, summing,
// saturating and following their volume.
#include <gtest/gtest.h>

#include "audio_engine/support/audio_fixture.h"
#include "engine/audio/mixer.h"
#include "engine/sound.h"

namespace {

using Samples = std::vector<std::int16_t>;

class Mixer : public vt_test::ManualAudio {};

// Left channel 100, 200, ...; right channel the negatives, so a swapped or shifted
// channel shows up.
Samples ramp(int frames) {
  Samples s;
  for (int i = 1; i <= frames; ++i) {
    s.push_back(static_cast<std::int16_t>(100 * i));
    s.push_back(static_cast<std::int16_t>(-100 * i));
  }
  return s;
}

Samples slice(const Samples& s, int fromFrame, int frames) {
  return Samples(s.begin() + fromFrame * 2, s.begin() + (fromFrame + frames) * 2);
}

TEST_F(Mixer, PlayingAgainRestartsFromTheFirstSample) {
  const Samples sound = ramp(8);
  engine::Handle h = makeSound(sound);
  ASSERT_NE(h, engine::kNone);

  engine::sound::play(h);
  EXPECT_EQ(pull(3), slice(sound, 0, 3));
  EXPECT_TRUE(engine::sound::playing(h));

  // Restart in the middle: the next frame is the first one again, not the fourth.
  engine::sound::play(h);
  EXPECT_EQ(pull(5), slice(sound, 0, 5));

  // The rest of the sound, then silence once it has run out.
  Samples tail = pull(5);
  EXPECT_EQ(slice(tail, 0, 3), slice(sound, 5, 3));
  EXPECT_EQ(slice(tail, 3, 2), Samples(4, 0));
  EXPECT_FALSE(engine::sound::playing(h));

  // A finished sound plays again from its start.
  engine::sound::play(h);
  EXPECT_EQ(pull(2), slice(sound, 0, 2));
}

TEST_F(Mixer, StopReleaseAndNoneAreSilent) {
  engine::Handle a = makeSound(Samples(20, 1000));
  engine::Handle b = makeSound(Samples(20, 2000));
  engine::sound::play(a);
  engine::sound::play(b);
  engine::sound::stop(a);
  engine::sound::release(b);
  EXPECT_FALSE(engine::sound::playing(a));
  EXPECT_FALSE(engine::sound::playing(b));
  EXPECT_EQ(pull(4), Samples(8, 0));

  // Every operation accepts kNone, and a released handle stays dead.
  engine::sound::play(engine::kNone);
  engine::sound::setVolume(engine::kNone, 50);
  engine::sound::release(engine::kNone);
  engine::sound::play(b);
  EXPECT_FALSE(engine::sound::playing(engine::kNone));
  EXPECT_EQ(pull(2), Samples(4, 0));
}

TEST_F(Mixer, SoundsSumAndSaturate) {
  engine::Handle a = makeSound({30000, -30000, 1000, -1000});
  engine::Handle b = makeSound({30000, -30000, 2000, -2000});
  engine::sound::play(a);
  engine::sound::play(b);
  EXPECT_EQ(pull(2), (Samples{32767, -32768, 3000, -3000}));
}

TEST_F(Mixer, VolumeCurveEndpointsAndMiddle) {
  struct Case {
    int percent;
    int gain;
    std::int16_t out;  // of a constant 10000 sample
  };
  const Case cases[] = {
      {0, 0, 0},           {100, engine::mixer::kUnityGain, 10000},
      {50, 16384, 2500},   {10, 655, 99},  // (p/100)^2 with 16.16 gains
      {-20, 0, 0},         {250, engine::mixer::kUnityGain, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(engine::mixer::gainForPercent(c.percent), c.gain);
    engine::Handle h = makeSound(Samples(2, 10000));
    engine::sound::setVolume(h, c.percent);
    engine::sound::play(h);
    EXPECT_EQ(pull(1), (Samples{c.out, c.out}));
    engine::sound::release(h);
  }
}

TEST_F(Mixer, VolumeChangeAppliesToAPlayingSound) {
  engine::Handle h = makeSound(Samples(8, 8000));
  engine::sound::play(h);
  EXPECT_EQ(pull(1), (Samples{8000, 8000}));
  engine::sound::setVolume(h, 0);
  EXPECT_EQ(pull(1), (Samples{0, 0}));
  EXPECT_TRUE(engine::sound::playing(h));  // muted, still advancing
}

}  // namespace
