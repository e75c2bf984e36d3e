/*
 * Finds a window by exact title among the direct children of the default root window and reports
 * its size, over an X connection opened and closed within the call.
 */
#include "gl/support/x_window.h"

#include <X11/Xlib.h>

namespace gltest {

bool xWindowSize(const std::string& title, int& width, int& height) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  bool found = false;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name) {
        if (title == name) {
          XWindowAttributes attributes{};
          // If this fails, the zeroed attributes set the size to 0 by 0 and the search goes on.
          found = XGetWindowAttributes(display, children[i], &attributes) != 0;
          width = attributes.width;
          height = attributes.height;
        }
        XFree(name);
      }
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return found;
}

}  // namespace gltest
