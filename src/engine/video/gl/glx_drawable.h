#pragma once
// The X server's size of the current GLX drawable (glx_drawable.cpp). Engine-internal.

namespace engine::detail {

// False when the current context is not GLX (another SDL video driver, EGL).
bool glxDrawableSize(int& width, int& height);

}  // namespace engine::detail
