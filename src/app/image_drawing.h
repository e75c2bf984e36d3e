#pragma once
// Drawing ImageTable regions: queued through a sprite batch, or drawn at once as one quad
// (full-screen backgrounds, cut-in panels). Coordinates are on the 320x240 virtual screen;
// an index of -1 or an empty entry draws nothing.
#include "engine/types.h"

// The depth of all 2D drawing: the plane of the 2D perspective.
inline constexpr float kImageDepth = 32767.0f;

// Queues the region at its source size with its centre point at (x, y).
void drawRegion(engine::Handle batch, int index, float x, float y, engine::Argb colour);
// The same, `scale` times the source size, rotated by `angle` (1/65,536 turns).
void drawRegionScaled(engine::Handle batch, int index, float x, float y, float scale, engine::Argb colour, int angle);

// Draws the region at once with its centre point at (x, y).
void drawImage(int index, float x, float y, engine::Argb colour);
void drawImageScaled(int index, float x, float y, float scaleX, float scaleY, int angle, engine::Argb colour);
