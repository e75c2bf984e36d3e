// Sheets and PNG textures on the headless backend: sizes are known without a GPU, and a
// sheet scaled about a point lands where the credits screen expects it.
#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "engine/sheet.h"
#include "engine/texture.h"
#include "video/support/headless.h"

namespace {

// Adds nothing to the headless fixture; it gives these tests their own suite name, and each still
// gets its own engine and data root.
class Sheet : public vttest::HeadlessEngine {};

TEST_F(Sheet, ScaledAboutAPointCoversTheBackBuffer) {
  // The file goes under the data root, and the loader is then given the same relative path.
  writeFile("img/staff1.png", vttest::encodePng(320, 240, vttest::solidPixels(320, 240, 0xFF00FF00u)));
  const engine::Handle sheet = engine::sheet::createFromFile("img/staff1.png");
  ASSERT_NE(sheet, engine::kNone);
  EXPECT_EQ(engine::sheet::width(sheet), 320);
  EXPECT_EQ(engine::sheet::height(sheet), 240);
  engine::record::setRecording(true);
  // At (160, 120), scale 2 about (320, 240): the whole 640x480 back buffer.
  engine::sheet::draw(sheet, 160, 120, 2, 320, 240, 0, 0x80FFFFFF);
  ASSERT_EQ(engine::record::calls().size(), 1u);
  const auto& call = engine::record::calls()[0];
  EXPECT_EQ(call.kind, engine::record::Kind::SheetDraw);
  ASSERT_EQ(call.quads.size(), 1u);
  // Scaling moves the corner away from the fixed point: 320 + (160 - 320) * 2 = 0 and 240 + (120 -
  // 240) * 2 = 0. The size doubles from 320x240 to 640x480.
  EXPECT_FLOAT_EQ(call.quads[0].dst.x, 0);
  EXPECT_FLOAT_EQ(call.quads[0].dst.y, 0);
  EXPECT_FLOAT_EQ(call.quads[0].dst.w, 640);
  EXPECT_FLOAT_EQ(call.quads[0].dst.h, 480);
  EXPECT_EQ(call.colour, 0x80FFFFFFu);
  EXPECT_EQ(engine::record::drawCalls(), 1);
}

TEST_F(Sheet, PngSizesAreKnownAndBadFilesRefused) {
  writeFile("img/a.png", vttest::encodePng(96, 40, vttest::solidPixels(96, 40, 0xFFFFFFFFu)));
  auto truncated = vttest::encodePng(96, 40, vttest::solidPixels(96, 40, 0xFF123456u));
  // Half the bytes keep a valid PNG start, so the refusal has to come from reading the picture and
  // not from its signature.
  truncated.resize(truncated.size() / 2);
  writeFile("img/truncated.png", truncated);
  // The name ends in .png but the content does not match, so the extension alone must not be
  // enough.
  writeFile("img/text.png", {'h', 'e', 'l', 'l', 'o'});
  const engine::Handle tex = engine::texture::createFromFile("img/a.png");
  EXPECT_EQ(engine::texture::width(tex), 96);
  EXPECT_EQ(engine::texture::height(tex), 40);
  EXPECT_EQ(engine::texture::createFromFile("img/missing.png"), engine::kNone);
  EXPECT_EQ(engine::texture::createFromFile("img/truncated.png"), engine::kNone);
  EXPECT_EQ(engine::texture::createFromFile("img/text.png"), engine::kNone);
  EXPECT_EQ(engine::sheet::createFromFile("img/missing.png"), engine::kNone);
  // Drawing with kNone has to return quietly, as a screen whose sheet failed to load would do
  // this.
  engine::sheet::draw(engine::kNone, 0, 0, 1, 0, 0, 0, ~0u);
  EXPECT_EQ(engine::sheet::width(engine::kNone), 0);
}

}  // namespace
