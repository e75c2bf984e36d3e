/*
 * Turns lists of layout cuts into heap-allocated SpriteFrames, which the two tables own. The next
 * pointers only borrow frames of the same table, so a table is freed as a whole, by walking its
 * entries and not its chains.
 */
#include "game/frame_tables.h"

#include "actors/sprite_frame.h"
#include "app/resource_bank.h"

namespace {

void fill(FrameTable& table, std::span<const sprites::FrameCut> cuts, engine::Handle batch) {
  for (const sprites::FrameCut& cut : cuts) {
    if (cut.entry < 0 || cut.entry >= sprites::kTableSize) continue;
    auto* frame = new SpriteFrame;
    frame->kind = cut.kind;
    frame->batch = batch;
    frame->u = static_cast<float>(cut.u);
    frame->v = static_cast<float>(cut.v);
    frame->w = static_cast<float>(cut.w);
    frame->h = static_cast<float>(cut.h);
    // fit chooses the side that cut.length measures: a cut of 32 by 16 fitted by width with length
    // 4 gets scale 0.125 and a world size of 4 by 2.
    const float side = cut.fit == sprites::Fit::Width ? frame->w : frame->h;
    frame->scale = cut.length / side;
    frame->worldW = frame->w * frame->scale;
    frame->worldH = frame->h * frame->scale;
    frame->anchorY = cut.anchorY;
    frame->delay = cut.delay;
    // Frees a frame left by an earlier cut or build of this entry, so each entry must hold null or
    // a frame the table owns.
    delete table[cut.entry];
    table[cut.entry] = frame;
  }
  // Links once every frame exists, since chains may point back to earlier entries.
  for (const sprites::FrameCut& cut : cuts) {
    if (cut.entry < 0 || cut.entry >= sprites::kTableSize) continue;
    if (cut.next >= 0 && cut.next < sprites::kTableSize) table[cut.entry]->next = table[cut.next];
  }
}

void clear(FrameTable& table) {
  for (SpriteFrame*& frame : table) {
    delete frame;
    // Nulling the entry makes a second call harmless and lets the table be filled again.
    frame = nullptr;
  }
}

}  // namespace

void buildFrameTables(FrameTable& objectFrames, engine::Handle objectBatch, engine::Handle characterBatch,
                      int character) {
  fill(objectFrames, sprites::objectFrameCuts(), objectBatch);
  fill(resourceBank().characterFrames, sprites::characterFrameCuts(character), characterBatch);
}

void freeFrameTables(FrameTable& objectFrames) {
  clear(objectFrames);
  clear(resourceBank().characterFrames);
}
