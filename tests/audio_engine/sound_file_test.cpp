// Sound effects loaded by path through the file layer (loose files under the data root).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "audio_engine/support/audio_fixture.h"
#include "formats/wav.h"
#include "engine/app.h"
#include "engine/core/internal.h"
#include "engine/sound.h"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;

// Puts a small mono WAV, and a copy cut short, in a directory named after the process id, then
// starts the file layer on it so the test can load sounds by relative path. The audio backend
// starts before the file layer and stops after it.
class SoundFromFile : public vt_test::ManualAudio {
 protected:
  void SetUp() override {
    ManualAudio::SetUp();
    previous_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("vt_sound_files_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "sfx");
    std::vector<std::uint8_t> wav;
    ASSERT_TRUE(formats::wav::encode({1, 44100, {1200, -1200, 2400}}, wav));
    writeFile("sfx/beep.wav", wav);
    // A plain PCM WAV has 44 bytes of headers, so 30 bytes end before the first sample.
    writeFile("sfx/cut.wav", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30));
    engine::AppSettings settings;
    settings.dataRoot = root_.string();
    settings.packName.clear();
    ASSERT_TRUE(engine::detail::startFiles(settings));
  }
  void TearDown() override {
    engine::detail::stopFiles();
    // Leave the data root before deleting it, so that the process is not left in a removed working
    // directory.
    fs::current_path(previous_);
    fs::remove_all(root_);
    ManualAudio::TearDown();
  }
  void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(root_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path previous_, root_;
};

TEST_F(SoundFromFile, LoadsByPathAndRefusesMissingOrCutFiles) {
  engine::Handle beep = engine::sound::createFromFile("sfx/beep.wav");
  ASSERT_NE(beep, engine::kNone);
  engine::sound::play(beep);
  // The mono file has three frames: each sample comes out on both channels, and the fourth frame
  // is silence.
  EXPECT_EQ(pull(4), (Samples{1200, 1200, -1200, -1200, 2400, 2400, 0, 0}));

  EXPECT_EQ(engine::sound::createFromFile("sfx/cut.wav"), engine::kNone);
  EXPECT_EQ(engine::sound::createFromFile("sfx/missing.wav"), engine::kNone);
}

}  // namespace
