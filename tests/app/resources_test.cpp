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
#include "app/sound_bank.h"
#include "app/support/app_fixture.h"
#include "engine/null/recorder.h"
#include "engine/texture.h"

namespace {

using engine::record::Call;
using engine::record::Kind;

class Resources : public apptest::AppFrame {
 protected:
  // A font cut from an in-memory 128x128 image.
  BitmapFont makeFont() {
    std::vector<std::uint8_t> white(128 * 128 * 4, 0xFF);
    const engine::Handle texture = engine::texture::createFromPixels(128, 128, white.data());
    BitmapFont font;
    font.loadFontFromImage(imageTable().createFromTexture(texture), 8, 8);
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto quads = drawn(font, c.draw);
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
