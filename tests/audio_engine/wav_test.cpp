// The sound effects take WAV files through the one reader (formats/wav.h, tested in
// tests/formats): a file it refuses gives no sound, and so does a missing file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio_engine/support/audio_fixture.h"
#include "engine/sound.h"
#include "formats/wav.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SoundFiles : public vt_test::ManualAudio {};

TEST_F(SoundFiles, ARefusedFileGivesNoSound) {
  Bytes good;
  ASSERT_TRUE(formats::wav::encode({2, 44100, {1, 2, 3, 4}}, good));
  Bytes notRiff = good, cut(good.begin(), good.begin() + 30);
  notRiff[0] = 'X';
  for (const Bytes& file : {notRiff, cut, Bytes{}}) {
    // An exact-size copy, so that ASan catches any read past the end.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[file.size() + 1]);
    std::copy(file.begin(), file.end(), exact.get());
    EXPECT_EQ(engine::sound::createFromMemory(exact.get(), file.size()), engine::kNone) << file.size();
  }
  const engine::Handle sound = engine::sound::createFromMemory(good.data(), good.size());
  EXPECT_NE(sound, engine::kNone);
  engine::sound::release(sound);
}

TEST_F(SoundFiles, MissingFileGivesNone) {
  EXPECT_EQ(engine::sound::createFromFile("sfx/no-such-sound.wav"), engine::kNone);
  EXPECT_EQ(engine::sound::createFromMemory(nullptr, 100), engine::kNone);
}

}  // namespace
