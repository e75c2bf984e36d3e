#pragma once
// The Japanese help lines and messages: the ResourceBank's font sprite, letter spacing -3,
// "\n" starting a new line.
#include <string_view>

// Queues and renders one text with its top left at (x, y), white at the given alpha.
void drawJapaneseText(std::string_view text, float x, float y, int alpha);
