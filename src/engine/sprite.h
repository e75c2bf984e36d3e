#pragma once
// 2D sprite batches (one draw call per render) and immediate quads, on the
// 320x240 virtual screen.
#include "engine/types.h"

namespace engine::sprite {

// A batch of up to `capacity` quads (at most 32,768).
Handle create(int capacity);
void setTexture(Handle batch, Handle texture);
// Empties the batch for a new frame.
void reset(Handle batch);
// Queues one quad: destination rectangle on the virtual screen, depth 0..65535
// (32767 is the plane of the 2D perspective), source rectangle in texels, tint,
// rotation about the destination centre in 1/65,536 turns. Quads past the capacity are dropped.
void queue(Handle batch, const Rect& dst, float depth, const Rect& src, Argb colour, int angle = 0);
int queued(Handle batch);
// Moves the queued quads to the GPU, then draws them in one call.
void upload(Handle batch);
void render(Handle batch);
void release(Handle batch);

// One quad at once, without a batch (full-screen backgrounds, cut-in panels).
void drawQuad(Handle texture, const Rect& dst, float depth, const Rect& src, Argb colour, int angle = 0);

}  // namespace engine::sprite
