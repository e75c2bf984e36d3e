#pragma once
// What the window's message pump hands back to the application. Engine-internal.
#include <cstdint>

namespace engine::detail {

// Calls the game's message hook (true when there is none).
bool deliverMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace engine::detail
