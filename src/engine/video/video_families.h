#pragma once
// What the video families offer each other inside the engine. Engine-internal.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/video/renderer.h"
#include "engine/types.h"

namespace engine::detail {

// Decoded picture: straight-alpha RGBA rows, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};
// Decodes a PNG from memory; false for anything else and for a damaged or oversized PNG.
bool decodeImage(const std::uint8_t* data, std::size_t size, Pixels& out);
// Loads and decodes a picture through the file layer. Safe on any thread.
bool loadImage(const std::string& path, Pixels& out);

// The backend id and size of a texture handle (id 0 when the handle names nothing).
struct TextureInfo {
  unsigned id = 0;
  int width = 0, height = 0;
};
TextureInfo textureInfo(Handle texture);

// Writes the four corners of a 2D quad: destination on the virtual screen, rotated
// about its centre by `angle` (1/65,536 turns, clockwise on screen), source in texels.
void buildQuad2D(Vertex* out, const Rect& dst, float depth, const Rect& src, Argb colour, int angle);
// Draws quads at once on the virtual screen (sprite::drawQuad, fillRect, sheets).
void drawImmediate2D(const Vertex* vertices, int quads, Handle texture);

void releaseAllTextures();
void releaseAllSprites();
void releaseAllSprites3D();
void releaseAllFonts();
void releaseAllModels();
void releaseAllSheets();
void releaseAllDepthBuffers();
void resetSceneState();

}  // namespace engine::detail
