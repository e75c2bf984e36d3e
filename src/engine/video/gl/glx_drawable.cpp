// The size of the window as the X server has it. SDL reports the size it asked for: a
// full-screen window on a display without a window manager stays at its first size while
// SDL says it covers the display. Apart from window.cpp because Xlib's macros (None,
// Status, Bool) collide with the rest of the engine.
#include <epoxy/glx.h>

#include "engine/video/gl/glx_drawable.h"

namespace engine::detail {

bool glxDrawableSize(int& width, int& height) {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return false;
  unsigned w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return false;
  width = int(w);
  height = int(h);
  return true;
}

}  // namespace engine::detail
