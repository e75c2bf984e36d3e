#pragma once
// The draw recorder: what the game submitted, for tests. Counting is always on;
// recording quads is switched on by a test.
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine::record {

enum class Kind {
  Clear,          // value = flags, colour
  SpriteRender,   // handle = batch, texture, quads
  ImmediateQuad,  // texture, quads (one)
  FillRect,       // quads (one; texture kNone)
  FontRender,     // handle = font sprite, quads (one per glyph)
  Sprite3DRender, // handle = batch, texture, count
  ModelRender,    // handle = model
  SheetDraw,      // handle = sheet, quads (one, real pixels)
  State,          // value = State enum, on
  Blend,          // value = preset
  Filter,         // value = 0 point / 1 linear, on = 2D
  Perspective,    // on, x, y, strength in the quad's dst
};

struct Quad {
  Rect dst;
  float depth = 0;
  Rect src;
  Argb colour = 0;
  int angle = 0;
};

struct Call {
  Kind kind;
  Handle handle = kNone;
  Handle texture = kNone;
  int value = 0;
  bool on = false;
  Argb colour = 0;
  int count = 0;
  std::vector<Quad> quads;
};

// Starts (and clears) or stops recording calls. Batches and fonts keep the quads queued
// while recording is on and hand them over with their render.
void setRecording(bool on);
bool recording();
const std::vector<Call>& calls();
void clear();
// Draw submissions (batch renders, immediate quads, rectangles, fonts, models, sheets)
// since the last endFrame; endFrame keeps the count as the last frame's.
int drawCalls();
// Ends a frame (app::present calls it): the count so far becomes drawCallsLastFrame.
void endFrame();
int drawCallsLastFrame();

}  // namespace engine::record
