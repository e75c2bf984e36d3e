#pragma once
// Textures: loaded from PNG through the file layer, reference counted.
#include <cstdint>
#include <string>

#include "engine/types.h"

namespace engine::texture {

// Loads a PNG as 32-bit ARGB; pixels equal to colourKey (when not 0) become transparent.
// kNone when the file is missing or cannot be decoded.
Handle createFromFile(const std::string& path, Argb colourKey = 0);
// A texture from straight-alpha RGBA bytes, rows top first.
Handle createFromPixels(int width, int height, const std::uint8_t* rgba);
int width(Handle texture);
int height(Handle texture);
void addRef(Handle texture);
// Drops one reference; the texture goes with the last one.
void release(Handle texture);

}  // namespace engine::texture
