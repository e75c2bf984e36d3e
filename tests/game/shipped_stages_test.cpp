// The shipped stage scripts in the game itself: the main script and stage files of the
// shipped pack, on fixture maps that show what the stage did. The craft is kept out of harm
// (as with the harness's --invincible) and nothing is pressed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "actors/player_craft.h"
#include "app/resource_bank.h"
#include "formats/whole_file.h"
#include "game/game_task.h"
#include "game/support/game_fixture.h"
#include "pack/stored_zip.h"

namespace {

using gametest::Cell;
using gametest::GameFixture;
using gametest::mapBytes;

// A script file of the pack the build ships (also in a build that reuses another's pack).
std::string shippedScript(const std::string& name) {
  static std::vector<pack::Entry> entries;
  static const bool read = [] {
    std::vector<std::uint8_t> zip;
    std::string error;
    return formats::readFile(std::string(VT_GAME_DIR) + "/qx.p", zip) && pack::readStoredZip(zip, entries, error);
  }();
  if (!read) return {};
  for (const pack::Entry& e : entries)
    if (e.name == name) return std::string(e.bytes.begin(), e.bytes.end());
  return {};
}

class ShippedStages : public GameFixture {
 protected:
  // The shipped scripts, every map empty except those given.
  void writeShippedScripts() {
    ASSERT_FALSE(shippedScript("s/qx.lua").empty()) << "no s/qx.lua in " << VT_GAME_DIR << "/qx.p";
    writeFile("s/qx.lua", shippedScript("s/qx.lua"));
    for (int n = 1; n <= 18; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "s/st%02d.lua", n);
      writeFile(name, shippedScript(name));
      std::snprintf(name, sizeof name, "map/st%02d.map", n);
      writeFile(name, mapBytes());
    }
  }
  // One frame with the craft out of harm's way.
  void safeFrame() {
    if (game() != nullptr && game()->player != nullptr) game()->player->invulnerableTimer = 2;
    frames(1);
  }
};

// Stage 1 switches to map/st01b.map: the fixture's st01 is empty and its st01b has one
// object in every row, so ground appears only once the variant is in use.
TEST_F(ShippedStages, StageOneChangesToItsVariantMap) {
  writeShippedScripts();
  std::vector<Cell> column;
  for (int row = 0; row < 128; ++row) column.push_back({row, 17, 0, 0});
  writeFile("map/st01b.map", mapBytes(column));
  GameTask* game = startGame(1);
  ASSERT_NE(game, nullptr);
  int firstGround = -1, frame = 0;
  for (; frame < 180 * 60 && resourceBank().play.stage == 1; ++frame) {
    safeFrame();
    if (firstGround < 0 && !game->groundObjects.empty()) firstGround = frame;
  }
  EXPECT_EQ(resourceBank().play.stage, 2) << "stage 1 ended";
  ASSERT_GE(firstGround, 0) << "the variant map never showed";
  EXPECT_GT(firstGround, 20 * 60) << "the change comes during the stage, not at its start";
  EXPECT_LT(firstGround, frame - 20 * 60);
}

// Clearing stage 3 earns bit 1, the SOUND TEST: the bit is set when stage 4 begins and not
// before the stage's boss.
TEST_F(ShippedStages, ClearingStageThreeEarnsTheSoundTest) {
  writeShippedScripts();
  writeFile("map/st01b.map", mapBytes());
  GameTask* game = startGame(3);
  ASSERT_NE(game, nullptr);
  int frame = 0;
  bool bitDuringStage = false;
  for (; frame < 200 * 60 && resourceBank().play.stage == 3; ++frame) {
    safeFrame();
    if (frame < 90 * 60 && (resourceBank().play.newUnlocks & 2u) != 0) bitDuringStage = true;
  }
  EXPECT_EQ(resourceBank().play.stage, 4) << "stage 3 ended within 200 s";
  EXPECT_FALSE(bitDuringStage) << "the bit comes with the clear, not before the boss";
  EXPECT_EQ(resourceBank().play.newUnlocks & 2u, 2u);
}

}  // namespace
