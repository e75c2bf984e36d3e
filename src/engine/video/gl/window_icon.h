#pragma once
// The window's icon, kept from engine::app::setWindowIcon until a window opens.
#include <SDL.h>

namespace engine::detail {

// Gives `window` the icon last set; nothing when none was.
void applyWindowIcon(SDL_Window* window);

}  // namespace engine::detail
