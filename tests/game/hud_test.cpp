// The head-up display as the draw recorder sees it: labels, values, GAME OVER and icons.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/resource_bank.h"
#include "engine/recorder.h"
#include "game/game_task.h"
#include "game/support/game_fixture.h"

namespace {

using engine::record::Call;
using engine::record::Kind;
using engine::record::Quad;

class Hud : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The shipped pack for the real fonts and icons.
    std::filesystem::copy_file(std::string(VT_GAME_DIR) + "/qx.p", root_ / "qx.p");
    writeGameData("function stage01() Wait(100000) end\n");
    startGame(1);
    frames(1);
  }
  // Every quad of the sprite batch renders recorded in one drawn frame.
  std::vector<Quad> drawnQuads(engine::Handle batch = engine::kNone) {
    engine::record::setRecording(true);
    frames(1, true);
    std::vector<Quad> quads;
    for (const Call& call : engine::record::calls()) {
      if (call.kind != Kind::SpriteRender) continue;
      if (batch != engine::kNone && call.handle != batch) continue;
      quads.insert(quads.end(), call.quads.begin(), call.quads.end());
    }
    engine::record::setRecording(false);
    return quads;
  }
  static int count(const std::vector<Quad>& quads, float x, float y, engine::Argb colour) {
    int n = 0;
    for (const Quad& q : quads) n += q.dst.x == x && q.dst.y == y && q.colour == colour;
    return n;
  }
};

TEST_F(Hud, TextsStandAtTheirPlacesInTheirColours) {
  resourceBank().play.score = 1234;
  resourceBank().play.hitCount = 7;
  const auto text = drawnQuads(resourceBank().mainFont.batch);
  struct Glyph {
    float x, y;
    engine::Argb colour;
  };
  const Glyph glyphs[] = {
      {16, 16, 0xFF00C0FF},           // S of SCORE
      {160, 16, 0xFF00C0FF},          // H of HIT
      {16, 208, 0xFF00C0FF},          // S of STAGE
      {64 + 6 * 8, 16, 0xFFFFE0FF},   // 1 of "      1234"
      {64 + 9 * 8, 16, 0xFFFFE0FF},   // its 4
      {192 + 2 * 8, 16, 0xFFFFE0FF},  // 7 of "  7"
      {64 + 8, 208, 0xFFFFE0FF},      // 1 of " 1"
  };
  for (const Glyph& g : glyphs) EXPECT_EQ(count(text, g.x, g.y, g.colour), 1) << g.x << "," << g.y;
  // No GAME OVER while playing.
  for (const Quad& q : text) EXPECT_NE(q.colour, 0xFFFF0000u);
}

TEST_F(Hud, GameOverIsDrawnTwiceTheSizeInRed) {
  game()->gameOverTimer = 1;
  const auto text = drawnQuads(resourceBank().mainFont.batch);
  int red = 0;
  for (const Quad& q : text) {
    if (q.colour != 0xFFFF0000u) continue;
    ++red;
    EXPECT_EQ(q.dst.w, 16.0f);
  }
  EXPECT_EQ(red, 9);
  // Centred on (160, 120): nine glyphs of 16 pixels start at 88.
  EXPECT_EQ(count(text, 88, 112, 0xFFFF0000u), 1);
}

TEST_F(Hud, IconsCountLivesAndMissiles) {
  PlayState& play = resourceBank().play;
  play.lives = 3;
  play.missiles = 23;
  const auto quads = drawnQuads();
  int lives = 0, large = 0, small = 0;
  for (const Quad& q : quads) {
    if (q.src.x == 0 && q.src.y == 8 && q.src.w == 8 && q.src.h == 8) {
      EXPECT_EQ(q.dst.x, 16.0f + 8 * lives);
      EXPECT_EQ(q.dst.y, 216.0f);
      ++lives;
    } else if (q.src.y == 56 && q.src.w == 8 && q.src.h == 16) {
      EXPECT_EQ(q.dst.x, 160.0f + 8 * large);
      EXPECT_EQ(q.dst.y, 208.0f);
      ++large;
    } else if (q.src.y == 48 && q.src.w == 4 && q.src.h == 8) {
      EXPECT_EQ(q.dst.x, 176.0f + 4 * small);  // right after the two large icons
      EXPECT_EQ(q.dst.y, 216.0f);
      ++small;
    }
  }
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(large, 2);
  EXPECT_EQ(small, 3);
}

}  // namespace
