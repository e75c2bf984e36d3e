#pragma once
// Font sprites: UTF-8 text drawn from an LFD glyph table and its LAG atlas image.
#include <string_view>

#include "engine/types.h"

namespace engine::font {

// `capacity` characters per frame. kNone when either file is missing or damaged.
Handle createFromFile(const char* lfdPath, const char* lagPath, int capacity);
void begin(Handle font);
// Queues UTF-8 text with its top left at (x, y) on the virtual screen; `spacing` is added
// to every advance; "\n" starts a new line at x.
void queue(Handle font, float x, float y, Argb colour, int spacing, std::string_view utf8);
void end(Handle font);
void render(Handle font);
void release(Handle font);
// The width in virtual pixels of the longest line of the text.
int textWidth(Handle font, int spacing, std::string_view utf8);

}  // namespace engine::font
