#pragma once
// What the X server itself says of a window (apart from the tests: Xlib's macros collide
// with GoogleTest's names).
#include <string>

namespace gltest {

// The size of the top-level window called `title` (false without a display or such a window).
bool xWindowSize(const std::string& title, int& width, int& height);

}  // namespace gltest
