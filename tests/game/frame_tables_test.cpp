// The frame tables as data: one row of expectations per entry worth naming.
#include <gtest/gtest.h>

#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "common/data_root_engine.h"
#include "game/frame_tables.h"

namespace {

// The tests build both frame tables, then compare chosen entries with rows of expected values and
// check which entries stay empty. One build call fills the object table passed in and also the
// character table in the resource bank, and one free call clears both. The two batch handles are
// plain numbers that differ, so a frame given the other table's batch fails its check.
constexpr engine::Handle kObjectBatch = 11, kCharacterBatch = 22;

// The next frame is written as an index here, while the table links frames by pointer. Texture
// rectangle and anchor are in pixels, the world size in world units.
struct Expected {
  int entry;
  float u, v, w, h;
  float worldW, worldH;
  float anchorY;
  int next;  // -1 none
  int delay;
  int kind;
};

class FrameTables : public testsupport::DataRootEngine {
 protected:
  void SetUp() override {
    DataRootEngine::SetUp();
    startEngine();
    resourceBank();
  }
  void TearDown() override {
    // This also runs after the test that has already freed the tables, so freeing must accept
    // entries that are null.
    freeFrameTables(objects_);
    DataRootEngine::TearDown();
  }
  void check(const FrameTable& table, const Expected& e, engine::Handle batch) {
    const SpriteFrame* f = table[e.entry];
    // A missing frame ends only this call, so the remaining rows are still checked.
    ASSERT_NE(f, nullptr) << e.entry;
    EXPECT_EQ(f->u, e.u) << e.entry;
    EXPECT_EQ(f->v, e.v) << e.entry;
    EXPECT_EQ(f->w, e.w) << e.entry;
    EXPECT_EQ(f->h, e.h) << e.entry;
    // World sizes keep the shape of the texture rectangle and are rounded in the rows, hence the
    // tolerance: 128 x 288 pixels at height 21 gives a width of 21 x 128 / 288 = 9.333.
    EXPECT_NEAR(f->worldW, e.worldW, 0.001f) << e.entry;
    EXPECT_NEAR(f->worldH, e.worldH, 0.001f) << e.entry;
    EXPECT_EQ(f->anchorX, 0.0f) << e.entry;
    EXPECT_EQ(f->anchorY, e.anchorY) << e.entry;
    // Compares addresses, so the link must lead to the entry of this same table and not to an
    // equal copy.
    EXPECT_EQ(f->next, e.next < 0 ? nullptr : table[e.next]) << e.entry;
    EXPECT_EQ(f->delay, e.delay) << e.entry;
    EXPECT_EQ(f->kind, e.kind) << e.entry;
    EXPECT_EQ(f->batch, batch) << e.entry;
  }
  // Starts with every entry null, so entries the builder skips can be told from filled ones.
  FrameTable objects_{};
};

TEST_F(FrameTables, ObjectFrames) {
  buildFrameTables(objects_, kObjectBatch, kCharacterBatch, 0);
  // Kind 1 marks the frames that hitsGround treats as solid; it ignores those of kind 0.
  const Expected rows[] = {
      {0, 224, 384, 64, 64, 9, 9, 12, -1, 0, 0},       {2, 224, 448, 64, 64, 9, 9, -18, -1, 0, 0},
      {8, 224, 640, 64, 64, 9, 9, 12, -1, 0, 0},       {10, 352, 0, 128, 64, 18, 9, -32, -1, 0, 0},
      {12, 352, 128, 160, 64, 13, 5.2f, 30, -1, 0, 0}, {17, 352, 448, 160, 64, 13, 5.2f, 30, -1, 0, 0},
      {18, 0, 0, 128, 288, 9.333f, 21, 140, -1, 0, 1}, {19, 0, 288, 64, 320, 5.2f, 26, 156, -1, 0, 1},
      {22, 224, 128, 128, 256, 9, 18, 120, -1, 0, 1},  {23, 224, 32, 128, 96, 11, 8.25f, 56, -1, 0, 1},
      {24, 0, 640, 192, 64, 14, 4.667f, -30, -1, 0, 0}, {25, 384, 512, 128, 512, 7.25f, 29, 240, -1, 0, 1},
      {26, 288, 640, 64, 64, 9, 9, -18, -1, 0, 0},
  };
  for (const Expected& e : rows) check(objects_, e, kObjectBatch);
  int filled = 0;
  for (const SpriteFrame* f : objects_) filled += f != nullptr;
  // Entries 0 to 26 without the gap at 9 make 26. Maps rely on the gap, since a cell naming an
  // empty entry places nothing.
  EXPECT_EQ(filled, 26);
  EXPECT_EQ(objects_[9], nullptr);
  EXPECT_EQ(objects_[27], nullptr);
  EXPECT_EQ(objects_[511], nullptr);
}

TEST_F(FrameTables, CharacterFrames) {
  buildFrameTables(objects_, kObjectBatch, kCharacterBatch, 0);
  const FrameTable& chr = resourceBank().characterFrames;
  // Rows are picked where a sequence starts, wraps or ends. Entries 10 to 13 loop, as 13 leads
  // back to 10, while the run from 34 stops at 49. Both 54 and 55 lead to 56, and 59 returns
  // there, so they are two ways into one loop. Between 41 and 42 the texture row changes: eight
  // frames of 32 pixels run from u 128 to 352, then u starts again at 128 with v 32 lower.
  const Expected rows[] = {
      {0, 0, 0, 64, 64, 1.4f, 1.4f, 0, 1, 4, 0},       {1, 64, 0, 64, 64, 1.4f, 1.4f, 0, 0, 4, 0},
      {9, 256, 64, 64, 64, 1.4f, 1.4f, 0, 8, 4, 0},    {10, 0, 128, 32, 32, 4.3f, 4.3f, 0, 11, 6, 0},
      {13, 96, 128, 32, 32, 4.3f, 4.3f, 0, 10, 6, 0},  {25, 96, 224, 32, 32, 4.3f, 4.3f, 0, 22, 6, 0},
      {26, 0, 256, 24, 24, 2.1f, 2.1f, 0, -1, 0, 0},   {30, 96, 256, 24, 24, 2.1f, 2.1f, 0, -1, 0, 0},
      {31, 0, 288, 32, 32, 1.1f, 1.1f, 0, -1, 0, 0},   {33, 64, 288, 32, 32, 0.6f, 0.6f, 0, -1, 0, 0},
      {34, 128, 128, 32, 32, 6, 6, 0, 35, 3, 0},       {41, 352, 128, 32, 32, 6, 6, 0, 42, 3, 0},
      {42, 128, 160, 32, 32, 6, 6, 0, 43, 3, 0},       {49, 352, 160, 32, 32, 6, 6, 0, -1, 0, 0},
      {50, 128, 192, 64, 64, 4.1f, 4.1f, 0, 51, 4, 0}, {53, 320, 192, 64, 64, 4.1f, 4.1f, 0, 52, 4, 0},
      {54, 384, 192, 64, 64, 4.1f, 4.1f, 0, 56, 8, 0}, {55, 448, 192, 64, 64, 4.1f, 4.1f, 0, 56, 8, 0},
      {59, 704, 192, 64, 64, 4.1f, 4.1f, 0, 56, 4, 0}, {66, 512, 256, 64, 64, 4.1f, 4.1f, 0, 67, 4, 0},
      {79, 704, 320, 64, 64, 4.1f, 4.1f, 0, 76, 4, 0}, {80, 288, 384, 64, 88, 2.036f, 2.8f, 0, 81, 6, 2},
      {83, 480, 384, 64, 88, 2.036f, 2.8f, 0, 80, 6, 2}, {84, 320, 472, 72, 96, 2.25f, 3, 0, 85, 4, 2},
      {91, 216, 384, 72, 80, 2.43f, 2.7f, 0, 88, 5, 2}, {92, 320, 0, 64, 128, 1.4f, 2.8f, 0, -1, 1, 0},
      {96, 576, 0, 64, 128, 1.4f, 2.8f, 0, -1, 1, 0},  {97, 0, 480, 64, 80, 1.28f, 1.6f, 0, 98, 4, 0},
      {100, 216, 480, 88, 88, 1.6f, 1.6f, 0, 99, 4, 0}, {104, 96, 320, 32, 32, 1.3f, 1.3f, 0, 101, 6, 0},
      {105, 0, 736, 192, 192, 7.6f, 7.6f, 96, -1, 0, 0}, {106, 320, 576, 448, 352, 76.364f, 60, 176, -1, 0, 0},
      {107, 384, 128, 64, 64, 1, 1, 0, -1, 0, 0},      {108, 448, 128, 32, 32, 1, 1, 0, -1, 0, 0},
      {109, 96, 288, 32, 32, 1.3f, 1.3f, 0, -1, 0, 0},
  };
  for (const Expected& e : rows) check(chr, e, kCharacterBatch);
  EXPECT_EQ(chr[110], nullptr);
  EXPECT_EQ(chr[511], nullptr);
}

TEST_F(FrameTables, TheSecondCharacterHasTallerCraftFrames) {
  buildFrameTables(objects_, kObjectBatch, kCharacterBatch, 1);
  const FrameTable& chr = resourceBank().characterFrames;
  // The last argument of the build picks the character. Entries 0 and 7 take other rectangles, 80
  // pixels high instead of 64, whereas entry 10 is the same for both characters.
  const Expected rows[] = {
      {0, 0, 576, 64, 80, 1.2f, 1.5f, 0, 1, 4, 0},
      {7, 128, 656, 64, 80, 1.2f, 1.5f, 0, 6, 4, 0},
      {10, 0, 128, 32, 32, 4.3f, 4.3f, 0, 11, 6, 0},
  };
  for (const Expected& e : rows) check(chr, e, kCharacterBatch);
}

TEST_F(FrameTables, FreeingClearsEveryEntry) {
  buildFrameTables(objects_, kObjectBatch, kCharacterBatch, 0);
  // Only the object table is passed, yet the character table in the bank must be emptied too, or
  // it would keep pointers to freed frames.
  freeFrameTables(objects_);
  for (const SpriteFrame* f : objects_) EXPECT_EQ(f, nullptr);
  for (const SpriteFrame* f : resourceBank().characterFrames) EXPECT_EQ(f, nullptr);
}

}  // namespace
