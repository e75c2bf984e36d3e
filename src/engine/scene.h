#pragma once
// Scene control: clearing, begin/end, the render states and blend presets the
// play draw uses, 2D filtering and perspective, the depth buffer, flat rectangles.
#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace engine::scene {

enum ClearFlags : unsigned { kClearTarget = 1, kClearDepth = 2, kClearStencil = 4 };
void clear(unsigned flags, Argb colour, float depth, int stencil);

// False when nothing can be drawn this frame.
bool begin();
void end();

enum class State { DepthTest, DepthWrite, AlphaBlend, AlphaTest, Culling };
// Cached: setting a state to its current value issues no work. The alpha test, when
// on, keeps fragments with alpha >= 128.
void setState(State state, bool on);
bool state(State state);

// 0 opaque, 1 alpha (source alpha, inverse source alpha), 2 additive (source alpha, one),
// 3 multiply (zero, source colour), 4 invert (inverse destination colour, zero).
enum Blend : int { kBlendOpaque = 0, kBlendAlpha = 1, kBlendAdd = 2, kBlendMultiply = 3, kBlendInvert = 4 };
void setBlend(int preset);
int blend();

enum class Filter { Point, Linear };
// The filter of 2D drawing (sprite batches, immediate quads, sheets, font sprites).
void setFilter2D(Filter filter);
// The filter of model drawing.
void setFilter3D(Filter filter);

// The 2D perspective of the title and gallery: a vertex at depth d (its queued depth
// minus 32767) moves towards the vanishing point by 65535 / (65535 + strength * d).
void setPerspective2D(bool on, float vanishX, float vanishY, float strength);

// A depth-stencil surface of the given size, made the current depth buffer by setDepthBuffer.
Handle createDepthBuffer(int width, int height);
void setDepthBuffer(Handle depthBuffer);
void releaseDepthBuffer(Handle depthBuffer);

// A flat coloured rectangle on the virtual screen.
void fillRect(float x, float y, float w, float h, Argb colour);

// Reads the back buffer as 640x480 RGBA rows, top row first (GL backends; false otherwise).
bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

}  // namespace engine::scene
