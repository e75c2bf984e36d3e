// The shared resources: text placement through the font batches, the once-per-frame sound
// slots, the ImageTable's cursor, and drawing with missing images.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/bitmap_font.h"
#include "app/image_drawing.h"
#include "app/image_table.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/sound_bank.h"
#include "app/support/app_fixture.h"
#include "audio/music_player.h"
#include "engine/recorder.h"
#include "engine/sound.h"
#include "engine/texture.h"
#include "input/input_manager.h"

namespace {

using engine::record::Call;
using engine::record::Kind;

class Resources : public apptest::AppFrame {
 protected:
  // A font cut from an in-memory 128x128 image.
  BitmapFont makeFont(int cellWidth = 8, int cellHeight = 8) {
    std::vector<std::uint8_t> white(128 * 128 * 4, 0xFF);
    const engine::Handle texture = engine::texture::createFromPixels(128, 128, white.data());
    BitmapFont font;
    font.loadFontFromImage(imageTable().createFromTexture(texture), cellWidth, cellHeight);
    return font;
  }
  // The quads of the font's batch when the drawing is done.
  std::vector<engine::record::Quad> drawn(BitmapFont& font, const std::function<void()>& draw) {
    engine::record::setRecording(true);
    font.openBatch();
    draw();
    font.closeBatch();
    std::vector<engine::record::Quad> quads;
    for (const Call& c : engine::record::calls()) {
      if (c.kind == Kind::SpriteRender && c.handle == font.batch) quads.insert(quads.end(), c.quads.begin(), c.quads.end());
    }
    engine::record::setRecording(false);
    return quads;
  }
};

TEST_F(Resources, FontGlyphsAreCellsOfASixteenBySixteenGrid) {
  BitmapFont font = makeFont();
  ASSERT_NE(font.batch, engine::kNone);
  const struct {
    unsigned char code;
    float x, y;
  } cells[] = {{0, 0, 0}, {1, 8, 0}, {15, 120, 0}, {16, 0, 8}, {'A', 8, 32}, {0xB1, 8, 88}, {255, 120, 120}};
  for (const auto& c : cells) {
    const ImageRegion* r = imageTable().region(font.glyph[c.code]);
    ASSERT_NE(r, nullptr) << int(c.code);
    EXPECT_FLOAT_EQ(r->srcX, c.x) << int(c.code);
    EXPECT_FLOAT_EQ(r->srcY, c.y) << int(c.code);
    EXPECT_FLOAT_EQ(r->srcW, 8);
    EXPECT_FLOAT_EQ(r->srcH, 8);
    EXPECT_FLOAT_EQ(r->centreX, 0);
    EXPECT_FLOAT_EQ(r->centreY, 0);
  }
}

TEST_F(Resources, TextHelpersPlaceTheirGlyphs) {
  BitmapFont font = makeFont();
  // Odd sizes show whether the centring halves whole pixels (integer division).
  BitmapFont odd = makeFont(5, 7);
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<std::pair<float, float>> positions;
    float size;
  };
  const std::vector<Case> cases = {
      {"centred three characters", [&] { drawTextCentred(font, "ABC", 160, 120, 0xFFFFFFFF); },
       {{148, 116}, {156, 116}, {164, 116}}, 8},
      {"a newline byte is a glyph on the same line", [&] { drawText(font, "A\nB", 10, 20, 0xFFFFFFFF); },
       {{10, 20}, {18, 20}, {26, 20}}, 8},
      {"an empty text draws nothing", [&] { drawText(font, "", 10, 20, 0xFFFFFFFF); }, {}, 8},
      {"scaled by 1.5: the pen advances by trunc(12)", [&] { drawTextScaled(font, "AB", 0, 0, 1.5f, 0xFFFFFFFF); },
       {{0, 0}, {12, 0}}, 12},
      {"scaled by 1.3: the advance is truncated to 10", [&] { drawTextScaled(font, "ABC", 0, 0, 1.3f, 0xFFFFFFFF); },
       {{0, 0}, {10, 0}, {20, 0}}, 10.4f},
      // width trunc(2 * 8 * 3) = 48, height trunc(8 * 2) = 16
      {"scaled and centred", [&] { drawTextScaledCentred(font, "ABC", 160, 120, 2.0f, 0xFFFFFFFF); },
       {{136, 112}, {152, 112}, {168, 112}}, 16},
      {"one glyph", [&] { drawGlyph(font, 'Q', 3, 4, 0xFFFFFFFF); }, {{3, 4}}, 8},
      // width trunc(1.3 * 8 * 3) = 31 halves to 15, height trunc(10.4) = 10; advance 10
      {"scaled by 1.3 and centred", [&] { drawTextScaledCentred(font, "ABC", 100, 50, 1.3f, 0xFFFFFFFF); },
       {{85, 45}, {95, 45}, {105, 45}}, 10.4f},
  };
  const std::vector<Case> oddCases = {
      // 100 - 15 / 2 = 93, 50 - 7 / 2 = 47
      {"centred in a 5x7 font", [&] { drawTextCentred(odd, "ABC", 100, 50, 0xFFFFFFFF); },
       {{93, 47}, {98, 47}, {103, 47}}, 5},
      // width trunc(1.5 * 5 * 2) = 15 halves to 7, height trunc(10.5) = 10; advance trunc(7.5) = 7
      {"scaled by 1.5 and centred in a 5x7 font",
       [&] { drawTextScaledCentred(odd, "AB", 100, 50, 1.5f, 0xFFFFFFFF); }, {{93, 45}, {100, 45}}, 7.5f},
  };
  std::vector<std::pair<BitmapFont*, const Case*>> all;
  for (const Case& c : cases) all.emplace_back(&font, &c);
  for (const Case& c : oddCases) all.emplace_back(&odd, &c);
  for (const auto& [on, casePtr] : all) {
    const Case& c = *casePtr;
    SCOPED_TRACE(c.what);
    const auto quads = drawn(*on, c.draw);
    ASSERT_EQ(quads.size(), c.positions.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
      EXPECT_FLOAT_EQ(quads[i].dst.x, c.positions[i].first) << i;
      EXPECT_FLOAT_EQ(quads[i].dst.y, c.positions[i].second) << i;
      EXPECT_FLOAT_EQ(quads[i].dst.w, c.size);
      EXPECT_FLOAT_EQ(quads[i].depth, 32767);
      EXPECT_EQ(quads[i].colour, 0xFFFFFFFFu);
    }
  }
  // The glyph of each byte: 'B' is row 4, column 2.
  const auto quads = drawn(font, [&] { drawText(font, "B", 0, 0, 0x80FF0000); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].src.x, 16);
  EXPECT_FLOAT_EQ(quads[0].src.y, 32);
  EXPECT_EQ(quads[0].colour, 0x80FF0000u);
}

TEST_F(Resources, AllTextOfAFrameIsOneDraw) {
  BitmapFont font = makeFont();
  engine::record::setRecording(true);
  font.openBatch();
  drawText(font, "FIRST", 0, 0, 0xFFFFFFFF);
  font.openBatch();  // a second open within the frame changes nothing
  drawText(font, "SECOND", 0, 8, 0xFFFFFFFF);
  font.closeBatch();
  int renders = 0;
  for (const Call& c : engine::record::calls()) {
    if (c.kind == Kind::SpriteRender) {
      ++renders;
      EXPECT_EQ(c.quads.size(), 11u);
    }
  }
  EXPECT_EQ(renders, 1);
  EXPECT_FALSE(font.batchOpen);
}

TEST_F(Resources, AMissingFontOrImageDrawsNothing) {
  BitmapFont font;
  font.loadFont("img/none.png", 8, 8);
  EXPECT_EQ(font.glyph[0], -1);
  EXPECT_EQ(font.glyph[255], -1);
  EXPECT_EQ(font.batch, engine::kNone);
  EXPECT_EQ(imageTable().createFromFile("img/none.png"), -1);

  engine::record::setRecording(true);
  font.openBatch();
  drawTextCentred(font, "MISSING", 160, 120, 0xFFFFFFFF);
  font.closeBatch();
  drawImage(-1, 10, 10, 0xFFFFFFFF);
  drawImageScaled(0, 10, 10, 2, 2, 0, 0xFFFFFFFF);  // entry 0 is never an image
  for (const Call& c : engine::record::calls()) EXPECT_TRUE(c.quads.empty()) << int(c.kind);
}

TEST_F(Resources, ImagesDrawAroundTheirCentre) {
  std::vector<std::uint8_t> pixels(64 * 32 * 4, 0xFF);
  const engine::Handle texture = engine::texture::createFromPixels(64, 32, pixels.data());
  ImageTable& images = imageTable();
  const int whole = images.createFromTexture(texture);
  const int part = images.createSubRegion(whole, 16, 8, 20, 10);
  engine::record::setRecording(true);
  drawImage(whole, 100, 50, 0xFF00FF00);
  drawImageScaled(part, 100, 50, 2.0f, 3.0f, 16384, 0xFFFFFFFF);
  std::vector<engine::record::Quad> quads;
  for (const Call& c : engine::record::calls()) {
    if (c.kind == Kind::ImmediateQuad) {
      EXPECT_EQ(c.texture, texture);
      quads.insert(quads.end(), c.quads.begin(), c.quads.end());
    }
  }
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].dst.x, 68);
  EXPECT_FLOAT_EQ(quads[0].dst.y, 34);
  EXPECT_FLOAT_EQ(quads[0].dst.w, 64);
  EXPECT_FLOAT_EQ(quads[0].dst.h, 32);
  EXPECT_FLOAT_EQ(quads[1].dst.x, 80);  // 100 - 2 * 10
  EXPECT_FLOAT_EQ(quads[1].dst.y, 35);  // 50 - 3 * 5
  EXPECT_FLOAT_EQ(quads[1].dst.w, 40);
  EXPECT_FLOAT_EQ(quads[1].dst.h, 30);
  EXPECT_FLOAT_EQ(quads[1].src.x, 16);
  EXPECT_FLOAT_EQ(quads[1].src.y, 8);
  EXPECT_EQ(quads[1].angle, 16384);
  images.releaseRegion(part);
  images.releaseRegion(whole);
}

TEST_F(Resources, EveryRegionHoldsOneReferenceToItsTexture) {
  std::vector<std::uint8_t> pixels(16 * 16 * 4, 0xFF);
  const engine::Handle texture = engine::texture::createFromPixels(16, 16, pixels.data());
  ImageTable& images = imageTable();
  const int whole = images.createFromTexture(texture);
  const int part = images.createSubRegion(whole, 0, 0, 8, 8);
  ASSERT_GT(part, 0);
  engine::texture::release(texture);  // the creator's own reference
  images.releaseRegion(whole);
  EXPECT_EQ(engine::texture::width(texture), 16) << "the sub-region keeps the texture alive";
  images.releaseRegion(part);
  EXPECT_EQ(engine::texture::width(texture), 0) << "the last region took the texture with it";
  images.releaseRegion(part);  // the entry is empty now: nothing happens
  EXPECT_EQ(images.region(part), nullptr);
}

TEST_F(Resources, FontLoadingStopsAtTheFirstGlyphTheTableCannotHold) {
  std::vector<std::uint8_t> white(128 * 128 * 4, 0xFF);
  ImageTable& images = imageTable();
  const int image = images.createFromTexture(engine::texture::createFromPixels(128, 128, white.data()));
  ASSERT_GT(image, 0);
  // Fill the table, then give back room for ten glyphs.
  std::vector<int> taken;
  for (int index = images.allocate(); index >= 0; index = images.allocate()) taken.push_back(index);
  ASSERT_GE(taken.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) images.releaseRegion(taken[i]);

  BitmapFont font;
  font.loadFontFromImage(image, 8, 8);
  EXPECT_EQ(font.glyph[0], image);
  const ImageRegion* first = images.region(image);
  EXPECT_FLOAT_EQ(first->srcW, 8);  // cut down to the first cell all the same
  EXPECT_FLOAT_EQ(first->srcH, 8);
  for (int code = 1; code <= 10; ++code) EXPECT_GT(font.glyph[code], 0) << code;
  for (int code = 11; code < 256; ++code) EXPECT_EQ(font.glyph[code], -1) << code;
  EXPECT_EQ(font.batch, engine::kNone);
  // Such a font draws nothing, and does not fail.
  engine::record::setRecording(true);
  font.openBatch();
  drawText(font, "ABC", 0, 0, 0xFFFFFFFF);
  font.closeBatch();
  for (const Call& c : engine::record::calls()) EXPECT_TRUE(c.quads.empty()) << int(c.kind);

  for (std::size_t i = 10; i < taken.size(); ++i) images.releaseRegion(taken[i]);
  for (int index : font.glyph) images.releaseRegion(index);
}

TEST(ImageTableTest, CursorWrapsSkipsEntryZeroAndTheTableFills) {
  auto table = std::make_unique<ImageTable>();
  // Every entry but the reserved 0 can be given out, in order.
  for (int expected = 1; expected < ImageTable::kEntryCount; ++expected) {
    ASSERT_EQ(table->allocate(), expected);
  }
  EXPECT_EQ(table->allocate(), -1);
  EXPECT_EQ(table->createSubRegion(1, 0, 0, 8, 8), -1);

  // Freed entries are found again after the cursor wraps, in cursor order.
  table->releaseRegion(70);
  table->releaseRegion(5);
  table->releaseRegion(5);  // a second release finds the entry empty
  table->releaseRegion(0);  // never freed
  EXPECT_EQ(table->allocate(), 5);
  EXPECT_EQ(table->allocate(), 70);
  EXPECT_EQ(table->allocate(), -1);
  // The only free entry is the one under the cursor: it is found after a whole turn.
  table->releaseRegion(70);
  EXPECT_EQ(table->allocate(), 70);
  EXPECT_EQ(table->allocate(), -1);
  EXPECT_NE(table->region(0), nullptr);
  EXPECT_EQ(table->createSubRegion(0, 0, 0, 8, 8), -1);
}

TEST(ImageTableTest, FailuresGiveMinusOneAndKeepTheEntryFree) {
  ImageTable table;
  EXPECT_EQ(table.createFromTexture(engine::kNone), -1);
  EXPECT_EQ(table.createSubRegion(-1, 0, 0, 8, 8), -1);
  EXPECT_EQ(table.createSubRegion(12, 0, 0, 8, 8), -1);  // empty parent
  EXPECT_EQ(table.allocate(), 1);                         // nothing was taken by the failures
}

TEST_F(Resources, ASlotStartsAtMostOncePerFrame) {
  SoundBank& sounds = soundBank();
  const engine::Handle saved = sounds.slot[4];
  sounds.slot[4] = 4;  // stands for a loaded sound; the engine ignores a handle it never made
  clearEvents();
  application::runFrame();
  sounds.playSound(4);
  sounds.playSound(4);
  sounds.playSound(10);  // slot 10 is always empty
  sounds.playSound(-1);
  sounds.playSound(SoundBank::kSlotCount);
  EXPECT_EQ(eventsOf("sound"), std::vector<std::string>{"sound 4"});
  // The next frame clears the flag: the sound restarts.
  application::runFrame();
  sounds.playSound(4);
  EXPECT_EQ(eventsOf("sound"), (std::vector<std::string>{"sound 4", "sound 4"}));
  sounds.slot[4] = saved;
}

// A stereo 16-bit WAV at 44,100 Hz whose frame k holds 4000 * (k + 1) on both channels.
std::vector<std::uint8_t> rampWav(int frames) {
  std::vector<std::uint8_t> w;
  auto u32 = [&w](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&w](std::uint16_t v) {
    w.push_back(static_cast<std::uint8_t>(v));
    w.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 4;
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  u32(36 + dataBytes);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  for (int k = 0; k < frames; ++k) {
    u16(static_cast<std::uint16_t>(4000 * (k + 1)));
    u16(static_cast<std::uint16_t>(4000 * (k + 1)));
  }
  return w;
}

TEST_F(Resources, ASlotPlaysAtTheBankVolumeAndRestartsOnlyInALaterFrame) {
  SoundBank& sounds = soundBank();
  const engine::Handle saved = sounds.slot[4];
  const std::vector<std::uint8_t> wav = rampWav(8);
  sounds.slot[4] = engine::sound::createFromMemory(wav.data(), wav.size());
  ASSERT_NE(sounds.slot[4], engine::kNone);
  sounds.setSoundVolume(0.5f);  // 50 percent: a quarter of the amplitude
  EXPECT_FLOAT_EQ(sounds.volumePercent, 50.0f);

  auto next = [] {
    std::int16_t out[2] = {0, 0};
    engine::audio::pull(out, 1);
    return out[0];
  };
  application::runFrame();
  sounds.playSound(4);
  EXPECT_EQ(next(), 1000);
  EXPECT_EQ(next(), 2000);
  sounds.playSound(4);  // the same frame: the sound goes on
  EXPECT_EQ(next(), 3000);
  application::runFrame();
  sounds.playSound(4);  // a later frame: from the first sample again
  EXPECT_EQ(next(), 1000);

  sounds.setSoundVolume(1.0f);
  engine::sound::release(sounds.slot[4]);
  sounds.slot[4] = saved;
}

TEST_F(Resources, TheSettingsFileGivesTheVolumesAndIsNotRewritten) {
  Settings stored;
  stored.musicVolume = 50;
  stored.soundVolume = 30;
  stored.highestStage = 7;
  stored.unlockFlags = 0x80000001u;
  ASSERT_FALSE(writeSettings(stored, inputManager().joyButton()));
  ResourceBank& bank = resourceBank();
  bank.settings.difficulty = 3;  // a leftover the loading must replace
  clearEvents();
  bank.load();
  EXPECT_EQ(eventsOf("settings"), std::vector<std::string>{"settings read OK"});
  EXPECT_EQ(bank.settings.difficulty, 1);
  EXPECT_EQ(bank.settings.musicVolume, 50);
  EXPECT_EQ(bank.settings.highestStage, 7);
  EXPECT_EQ(bank.settings.unlockFlags, 0x80000001u);
  EXPECT_FLOAT_EQ(musicPlayer().masterVolume, 0.5f);
  EXPECT_FLOAT_EQ(soundBank().volumeFactor, 0.3f);
  EXPECT_FLOAT_EQ(soundBank().volumePercent, 30.0f);

  musicPlayer().setMasterVolume(0.8f);
  soundBank().setSoundVolume(1.0f);
}

TEST_F(Resources, TheBankStartsFromTheDefaults) {
  ResourceBank& bank = resourceBank();
  bank.play.score = 1234;
  bank.load();  // from this empty root, whichever test of the process loaded the bank first
  EXPECT_EQ(bank.play.highScore, 5000000);
  EXPECT_EQ(bank.play.cameraHandle, engine::kNone);
  EXPECT_EQ(bank.play.score, 0);
  EXPECT_EQ(bank.settings.musicVolume, 80);
  EXPECT_EQ(bank.settings.highestStage, 1);
  // Nothing to load in an empty root: every shared image stays -1.
  EXPECT_EQ(bank.windowTexture, engine::kNone);
  EXPECT_EQ(bank.windowImage, -1);
  EXPECT_EQ(bank.windowPanel[1], -1);
  EXPECT_EQ(bank.cutinPanel[2], -1);
  EXPECT_EQ(bank.japaneseFont, engine::kNone);
  EXPECT_FLOAT_EQ(soundBank().volumePercent, 100.0f);
}

}  // namespace
