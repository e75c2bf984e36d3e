#pragma once
// Types shared by every family of the engine layer.
#include <cstdint>

namespace engine {

// Every resource is an integer handle; kNone means none or failed, and every
// operation given kNone does nothing.
using Handle = int;
inline constexpr Handle kNone = -1;

// Colours are 32-bit ARGB words.
using Argb = std::uint32_t;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

// Angles handed to the engine are in 1/65,536 of a full turn.
inline constexpr float kAngleUnitsPerTurn = 65536.0f;
inline constexpr float kAngleUnitsPerDegree = 65536.0f / 360.0f;  // 182.04445

}  // namespace engine
