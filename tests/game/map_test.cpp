// The map: the first rows, scrolling, wrapping, ClearMap and ChangeMap.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/ground_object.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "game/game_task.h"
#include "game/support/game_fixture.h"

namespace {

using gametest::Cell;
using gametest::GameFixture;

class MapTest : public GameFixture {
 protected:
  // A map with one object (frame 0) in cell 17 of every row, at height 2.
  void writeMapped(const std::string& stageScript) {
    writeGameData(stageScript);
    std::vector<Cell> cells;
    for (int row = 0; row < 128; ++row) cells.push_back({row, 17, 0, 2});
    cells.push_back({5, 0, 9, 0});   // entry 9 is empty: nothing
    cells.push_back({5, 1, 27, 0});  // above 26: nothing
    writeFile("map/st01.map", gametest::mapBytes(cells));
    std::vector<Cell> variant;
    for (int row = 0; row < 128; ++row) variant.push_back({row, 3, 1, 0});
    writeFile("map/st01b.map", gametest::mapBytes(variant));
  }
  int groundAtCell(int cell) {
    int n = 0;
    for (Actor* a : game()->groundObjects) n += a->position.x == -136.0f + 8.0f * cell;
    return n;
  }
};

TEST_F(MapTest, TheFirst21RowsStandAtTheirPlaces) {
  writeMapped("function stage01() Wait(1000) end\n");
  GameTask* game = startGame(1);
  ASSERT_EQ(game->groundObjects.size(), 21u);
  EXPECT_EQ(game->mapRow, 21);
  Actor* last = game->groundObjects.back();
  EXPECT_EQ(last->position, glm::vec3(0.0f, 2 * 1.4f, 140.0f));
}

TEST_F(MapTest, ScrollingSpawnsAtMostOneRowAFrameAndWraps) {
  // The craft is under script control, so that it leaves the speed to the script.
  writeMapped("function idle() end\nfunction stage01() TakePlayerControl('idle') SetBGSpeed(7.5) Wait(10000) end\n");
  GameTask* game = startGame(1);
  frames(1);
  const int rowAfterFirst = game->mapRow;
  const float restAfterFirst = game->scrollAccumulator;
  frames(10);
  EXPECT_EQ(game->mapRow, rowAfterFirst + 10);  // one row each frame at 7.5
  EXPECT_FLOAT_EQ(game->scrollAccumulator, restAfterFirst + 10 * 0.5f);  // the rest keeps growing
  // Past row 127 the map starts again at row 0.
  frames(128 - game->mapRow);
  EXPECT_EQ(game->mapRow, 0);
  frames(1);
  EXPECT_EQ(game->mapRow, 1);
}

TEST_F(MapTest, SpeedZeroSpawnsNothing) {
  writeMapped("function idle() end\nfunction stage01() TakePlayerControl('idle') SetBGSpeed(0) Wait(10000) end\n");
  GameTask* game = startGame(1);
  frames(1);
  const int row = game->mapRow;
  const std::size_t objects = game->groundObjects.size();
  frames(100);
  EXPECT_EQ(game->mapRow, row);
  EXPECT_EQ(game->groundObjects.size(), objects);
}

TEST_F(MapTest, ClearMapModes) {
  struct Case {
    int mode;
    std::size_t objects;
    int mapRow;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 21, 21}, Case{2, 21, 21}}) {
    SCOPED_TRACE(c.mode);
    writeMapped("function stage01() SetBGSpeed(0) Wait(1) ClearMap(" + std::to_string(c.mode) +
                ") Wait(10000) end\n");
    GameTask* game = startGame(1);
    frames(3);
    EXPECT_EQ(game->groundObjects.size(), c.objects);
    EXPECT_EQ(game->mapRow, c.mapRow);
    taskList().destroyAll();
  }
}

TEST_F(MapTest, ChangeMapKeepsTheRowNumber) {
  writeMapped("function stage01() Wait(20) ChangeMap('map/st01b.map') Wait(10000) end\n");
  GameTask* game = startGame(1);
  frames(21);
  const int row = game->mapRow;
  EXPECT_EQ(groundAtCell(3), 0);
  frames(15);
  // The rows spawned since the change come from the variant, numbered on from the old map.
  EXPECT_GE(game->mapRow, row + 2);
  EXPECT_EQ(groundAtCell(3), game->mapRow - row);
}

TEST_F(MapTest, GroundWrapsSidewaysAndLeavesBehindTheCamera) {
  writeMapped("function stage01() Wait(10000) end\n");
  GameTask* game = startGame(1);
  PlayState& play = resourceBank().play;
  Actor* first = game->groundObjects.front();
  first->position.x = 127.5f;
  play.bgXSpeed = 1.0f;
  first->update();
  EXPECT_EQ(first->position.x, 128.5f - 256.0f);
  play.bgXSpeed = 0.0f;
  first->position.z = -19.5f;
  EXPECT_TRUE(first->update());  // -20.5 < -20
}

}  // namespace

namespace {

// hitsGround against a plain frame and a solid one, by height band and ground distance.
TEST_F(MapTest, HitsGroundNeedsASolidFrameAnOverlapAndNearness) {
  writeMapped("function stage01() Wait(1000) end\n");
  GameTask* game = startGame(1);
  SpriteFrame* solid = game->objectFrames[22];  // 9 x 18, anchorY 120, kind 1
  SpriteFrame* plain = game->objectFrames[0];
  SpriteFrame* shotFrame = resourceBank().characterFrames[31];  // 1.1 x 1.1
  ASSERT_TRUE(solid && plain && shotFrame);
  Actor ground(solid, {0, 0, 50});
  Actor flat(plain, {0, 0, 50});
  Actor shot(shotFrame, {0, 5, 50});
  struct Case {
    glm::vec3 at;
    bool hits;
  };
  // The solid frame's band: bottom 0 - (128 - 120) x 18/256 = -0.5625, top (128 + 120) x 18/256 = 17.4375.
  // Ground reach: (1.1 + 9) x 0.8 x 0.5 = 4.04.
  const Case cases[] = {{{0, 5, 50}, true},   {{4.0f, 5, 50}, true},  {{4.1f, 5, 50}, false},
                        {{0, 18.0f, 50}, false}, {{0, -1.2f, 50}, false}, {{0, 5, 53.9f}, true}};
  for (const Case& c : cases) {
    shot.position = c.at;
    EXPECT_EQ(hitsGround(ground, shot, 0.8f), c.hits) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_FALSE(hitsGround(flat, shot, 0.8f));
  }
}

}  // namespace
