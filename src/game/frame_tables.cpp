#include "game/frame_tables.h"

#include "actors/sprite_frame.h"
#include "app/resource_bank.h"

namespace {

void fill(FrameTable& table, std::span<const sprites::FrameSpec> specs, engine::Handle batch) {
  for (const sprites::FrameSpec& spec : specs) {
    if (spec.entry < 0 || spec.entry >= sprites::kTableSize) continue;
    auto* frame = new SpriteFrame;
    frame->kind = spec.kind;
    frame->batch = batch;
    frame->u = static_cast<float>(spec.u);
    frame->v = static_cast<float>(spec.v);
    frame->w = static_cast<float>(spec.w);
    frame->h = static_cast<float>(spec.h);
    const float side = spec.fit == sprites::Fit::Width ? frame->w : frame->h;
    frame->scale = spec.length / side;
    frame->worldW = frame->w * frame->scale;
    frame->worldH = frame->h * frame->scale;
    frame->anchorY = spec.anchorY;
    frame->delay = spec.delay;
    delete table[spec.entry];
    table[spec.entry] = frame;
  }
  // Links once every frame exists, since chains may point back to earlier entries.
  for (const sprites::FrameSpec& spec : specs) {
    if (spec.entry < 0 || spec.entry >= sprites::kTableSize) continue;
    if (spec.next >= 0 && spec.next < sprites::kTableSize) table[spec.entry]->next = table[spec.next];
  }
}

void clear(FrameTable& table) {
  for (SpriteFrame*& frame : table) {
    delete frame;
    frame = nullptr;
  }
}

}  // namespace

void buildFrameTables(FrameTable& objectFrames, engine::Handle objectBatch, engine::Handle characterBatch,
                      int character) {
  fill(objectFrames, sprites::objectFrameSpecs(), objectBatch);
  fill(resourceBank().characterFrames, sprites::characterFrameSpecs(character), characterBatch);
}

void freeFrameTables(FrameTable& objectFrames) {
  clear(objectFrames);
  clear(resourceBank().characterFrames);
}
