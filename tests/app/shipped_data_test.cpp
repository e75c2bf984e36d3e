// The ResourceBank loading the data the build ships in qx.p: every shared font and image is
// found under its name, and the panels are cut where the screens expect them.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/image_table.h"
#include "app/resource_bank.h"
#include "app/support/app_fixture.h"

namespace {

class ShippedData : public apptest::AppFrame {
 protected:
  void prepareRoot() override {
    const std::filesystem::path pack = std::filesystem::path(VT_GAME_DIR) / "qx.p";
    ASSERT_TRUE(std::filesystem::exists(pack)) << pack;
    std::filesystem::copy_file(pack, root_ / "qx.p");
  }
};

TEST_F(ShippedData, EverySharedFontAndImageIsLoaded) {
  ResourceBank& bank = resourceBank();
  bank.load();  // from this root, whichever test of the process loaded the bank first
  for (const BitmapFont* font : {&bank.consoleFont, &bank.mainFont}) {
    EXPECT_NE(font->batch, engine::kNone);
    EXPECT_NE(font->glyph[0], -1);
    EXPECT_NE(font->glyph[255], -1);
  }
  EXPECT_NE(bank.japaneseFont, engine::kNone);
  EXPECT_NE(bank.windowTexture, engine::kNone);

  ImageTable& images = imageTable();
  struct Panel {
    int index;
    float x, y, w, h;
  };
  const Panel panels[] = {
      {bank.windowPanel[0], 0, 0, 256, 128},  {bank.windowPanel[1], 0, 128, 256, 128},
      {bank.cutinPanel[0], 0, 0, 320, 128},   {bank.cutinPanel[1], 0, 128, 320, 128},
      {bank.cutinPanel[2], 0, 256, 320, 128},
  };
  for (const Panel& p : panels) {
    const ImageRegion* r = images.region(p.index);
    ASSERT_NE(r, nullptr) << p.index;
    EXPECT_NE(r->texture, engine::kNone);
    EXPECT_FLOAT_EQ(r->srcX, p.x);
    EXPECT_FLOAT_EQ(r->srcY, p.y);
    EXPECT_FLOAT_EQ(r->srcW, p.w);
    EXPECT_FLOAT_EQ(r->srcH, p.h);
    EXPECT_FLOAT_EQ(r->centreX, p.w / 2);
    EXPECT_FLOAT_EQ(r->centreY, p.h / 2);
  }
  const ImageRegion* window = images.region(bank.windowImage);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->texture, bank.windowTexture);
  // The pictures are at least as large as the panels cut from them.
  EXPECT_GE(window->srcW, 256);
  EXPECT_GE(window->srcH, 256);
  const ImageRegion* cutin = images.region(bank.cutinImage);
  ASSERT_NE(cutin, nullptr);
  EXPECT_GE(cutin->srcW, 320);
  EXPECT_GE(cutin->srcH, 384);
}

}  // namespace
