#pragma once
// Sheets: whole pictures drawn in real-pixel coordinates of the 640x480 back buffer.
#include <string>

#include "engine/types.h"

namespace engine::sheet {

Handle createFromFile(const std::string& path);
int width(Handle sheet);
int height(Handle sheet);
// Draws the picture with its top left at (x, y), scaled by `scale` about (pivotX, pivotY)
// and rotated about that point, tinted with colour.
void draw(Handle sheet, float x, float y, float scale, float pivotX, float pivotY, int angle, Argb colour);
void release(Handle sheet);

}  // namespace engine::sheet
