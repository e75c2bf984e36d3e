// The modal box on X, drawn with Xlib's core font in a window of its own connection. Apart
// from message_box.cpp because Xlib's macros (None, Status, Bool) collide with the rest of
// the engine.
#include "engine/core/x11_message_box.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "engine/core/signal_watch.h"
#include "engine/log.h"

namespace engine::detail {
namespace {

constexpr int kPadding = 16;
constexpr int kLineGap = 3;
// Limits the text alone, in pixels: with padding on both sides the box can reach 552.
constexpr int kMaxTextWidth = 520;
constexpr int kMinWidth = 260;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
// How long the box asks for the keyboard before it waits without it (another client, for
// example a screen locker, may hold it).
constexpr auto kGrabPatience = std::chrono::milliseconds(1500);
// Used as the poll timeout while the keyboard is still being asked for, so about 75 attempts fit
// into kGrabPatience.
constexpr int kGrabRetryMs = 20;

// Requests on a window that is not viewable yet (the focus, the grab) may fail; none of
// those failures matters to the box, and Xlib's default handler would end the program.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The core fonts are Latin-1: other characters are shown as '?'.
std::string toLatin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte tells how many continuation bytes should follow. A stray continuation byte
    // gets 0 here and a code below 0x20, so it comes out as '?'.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned code = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : c & 0x1Fu;
    std::size_t j = i + 1;
    // Stops at the first byte that is no continuation, leaving extra above 0 for a sequence cut
    // short. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, which Latin-1 has; E2 82 AC gives
    // 0x20AC, which it has not.
    for (; extra > 0 && j < utf8.size() && (static_cast<unsigned char>(utf8[j]) & 0xC0) == 0x80; --extra, ++j)
      code = (code << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3Fu);
    out += extra == 0 && code >= 0xA0 && code < 0x100 ? static_cast<char>(code) : '?';
    // Resumes at the byte that broke a sequence, so a character after a damaged one is kept.
    i = std::max(j, i + 1);
  }
  return out;
}

// Breaks TEXT at its newlines and between words so that no line is wider than WIDTH.
std::vector<std::string> wrap(XFontStruct* font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <= rather than <, empty text still gives one empty line, and a newline at the very end
  // gives an empty last line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string rest = text.substr(start, end - start);
    while (XTextWidth(font, rest.c_str(), static_cast<int>(rest.size())) > width) {
      std::size_t cut = rest.size();
      while (cut > 0 && XTextWidth(font, rest.c_str(), static_cast<int>(cut)) > width) --cut;
      // The search includes position cut itself, so a word that ends exactly at the limit stays
      // whole. A space at position 0 is passed over, since breaking there would take nothing off
      // the line.
      const std::size_t space = rest.rfind(' ', cut);
      if (space != std::string::npos && space > 0) cut = space;
      // Even one character may be wider than the limit; taking it anyway is what lets the loop
      // end.
      if (cut == 0) cut = 1;
      lines.push_back(rest.substr(0, cut));
      // The space at the break is dropped, so the next line does not begin with it; a word split
      // for its length loses nothing.
      rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    start = end + 1;
  }
  return lines;
}

bool closingKey(KeySym key) {
  return key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space || key == XK_KP_Space;
}

// The measured box, in window coordinates. It is computed once, and both drawing and the hit test
// for the button read it, so the button seen is the button that answers.
struct Layout {
  std::vector<std::string> lines;
  int width = 0, height = 0, lineHeight = 0, ascent = 0;
  int buttonX = 0, buttonY = 0;
};

Layout layOut(XFontStruct* font, const std::string& text) {
  Layout l;
  l.lines = wrap(font, toLatin1(text), kMaxTextWidth);
  l.ascent = font->ascent;
  // XDrawString places text by its baseline, so the ascent is kept apart from the line step.
  // Ascent 11 and descent 2 give a step of 16.
  l.lineHeight = font->ascent + font->descent + kLineGap;
  int widest = 0;
  for (const std::string& line : l.lines)
    widest = std::max(widest, XTextWidth(font, line.c_str(), static_cast<int>(line.size())));
  l.width = std::max(kMinWidth, widest + 2 * kPadding);
  const int textHeight = static_cast<int>(l.lines.size()) * l.lineHeight;
  l.buttonX = (l.width - kButtonWidth) / 2;
  // Two lines of 16 put the button at 16 + 32 + 16 = 64, and the box is then 64 + 26 + 16 = 106
  // high.
  l.buttonY = kPadding + textHeight + kPadding;
  l.height = l.buttonY + kButtonHeight + kPadding;
  return l;
}

// Repaints the whole box from the layout and keeps no state, so it can run for any exposure. The
// background goes first because it covers everything else.
void draw(Display* display, Window window, GC gc, XFontStruct* font, const Layout& l, unsigned long ink,
          unsigned long paper, unsigned long shade) {
  XSetForeground(display, gc, paper);
  XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(l.width), static_cast<unsigned>(l.height));
  XSetForeground(display, gc, ink);
  int y = kPadding + l.ascent;
  for (const std::string& line : l.lines) {
    XDrawString(display, window, gc, kPadding, y, line.c_str(), static_cast<int>(line.size()));
    y += l.lineHeight;
  }
  XSetForeground(display, gc, shade);
  XFillRectangle(display, window, gc, l.buttonX, l.buttonY, kButtonWidth, kButtonHeight);
  XSetForeground(display, gc, ink);
  // X outlines reach one pixel past the given width and height; the -1 keeps the border inside the
  // filled button.
  XDrawRectangle(display, window, gc, l.buttonX, l.buttonY, kButtonWidth - 1, kButtonHeight - 1);
  const char* ok = "OK";
  const int okWidth = XTextWidth(font, ok, 2);
  // The baseline is set so that ascent and descent together are centred: with 11 and 2 it lies (26
  // + 11 - 2) / 2 = 17 pixels below the button's top.
  XDrawString(display, window, gc, l.buttonX + (kButtonWidth - okWidth) / 2,
              l.buttonY + (kButtonHeight + font->ascent - font->descent) / 2, ok, 2);
  XFlush(display);
}

// Gives the pixel of the nearest colour the screen can show, or the fallback when the colour map
// yields none.
unsigned long colour(Display* display, const char* name, unsigned long fallback) {
  XColor exact{}, screen{};
  const Colormap map = DefaultColormap(display, DefaultScreen(display));
  return XAllocNamedColor(display, map, name, &screen, &exact) ? screen.pixel : fallback;
}

// Sets the title twice: as Latin-1 for window managers that read only the old property, and as the
// unchanged UTF-8 caption for those that know _NET_WM_NAME. The dialog type must be in place
// before the window is mapped, as window managers read it then.
void setTitle(Display* display, Window window, const std::string& caption) {
  XStoreName(display, window, toLatin1(caption).c_str());
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
  XClassHint* hint = XAllocClassHint();
  if (hint) {
    // The hint's fields are plain char pointers, so these are writable arrays; they need to last
    // only until XSetClassHint has sent them.
    char name[] = "vortelan", cls[] = "Vortelan";
    hint->res_name = name;
    hint->res_class = cls;
    XSetClassHint(display, window, hint);
    XFree(hint);
  }
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  // Xlib takes format 32 data as an array of longs, whatever their size, and an Atom has that
  // size.
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog),
                  1);
}

}  // namespace

// Runs the box from connection to cleanup and returns only when it is closed or a signal arrives.
// A return before the window exists leaves the result as constructed, the same value messageBox
// starts from when the driver is not x11.
BoxResult showX11MessageBox(const std::string& caption, const std::string& text, const SignalWatch& signals) {
  BoxResult result;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return result;
  // The handler is global to Xlib, not tied to this connection, so each return below must put the
  // previous one back.
  XErrorHandler previousHandler = XSetErrorHandler(ignoreXError);

  const int screen = DefaultScreen(display);
  XFontStruct* font = XLoadQueryFont(display, "fixed");
  // Remembers which way the font came, because the two are released differently at the end.
  const bool ownFont = font != nullptr;
  if (!font) font = XQueryFont(display, XGContextFromGC(DefaultGC(display, screen)));
  if (!font) {
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return result;
  }
  const Layout l = layOut(font, text);
  const unsigned long black = BlackPixel(display, screen), white = WhitePixel(display, screen);
  const unsigned long paper = colour(display, "#ececec", white), shade = colour(display, "#d4d4d4", white);

  // A box larger than the screen starts at 0, so that its top left corner stays visible.
  const int x = std::max(0, (DisplayWidth(display, screen) - l.width) / 2);
  const int y = std::max(0, (DisplayHeight(display, screen) - l.height) / 2);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(l.width),
                                            static_cast<unsigned>(l.height), 1, black, paper);
  setTitle(display, window, caption);
  XSizeHints* size = XAllocSizeHints();
  if (size) {
    size->flags = PPosition | PMinSize | PMaxSize;
    size->x = x;
    size->y = y;
    // Equal minimum and maximum sizes ask the window manager not to resize the box; the layout is
    // never recomputed.
    size->min_width = size->max_width = l.width;
    size->min_height = size->max_height = l.height;
    XSetWMNormalHints(display, window, size);
    XFree(size);
  }
  XWMHints* hints = XAllocWMHints();
  if (hints) {
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMHints(display, window, hints);
    XFree(hints);
  }
  // Without this protocol a window manager's close button may cut the connection, and Xlib answers
  // a lost connection by ending the program.
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  // Selected before mapping, or the first MapNotify and Expose could be missed and the box would
  // stay blank and never ask for the keyboard.
  XSelectInput(display, window,
               ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetFont(display, gc, font->fid);
  XMapRaised(display, window);
  XFlush(display);

  using clock = std::chrono::steady_clock;
  bool mapped = false, grabbed = false, announced = false, pressedOnButton = false;
  clock::time_point mappedAt{};
  const int xfd = ConnectionNumber(display);
  bool open = true;
  while (open) {
    // Empties Xlib's own queue before any wait, since poll sees only what is still in the socket.
    while (open && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      switch (event.type) {
        case MapNotify:
          if (!mapped) {
            mapped = true;
            mappedAt = clock::now();
          }
          break;
        case Expose:
          // Exposures come in runs that count down to 0; drawing at the last one repaints once for
          // the run.
          if (event.xexpose.count == 0) draw(display, window, gc, font, l, black, paper, shade);
          break;
        case KeyPress:
          // Index 0 is the key without modifiers, so Shift or Caps Lock does not change the
          // answer.
          if (closingKey(XLookupKeysym(&event.xkey, 0))) open = false;
          break;
        case ButtonPress:
          // A click counts only if press and release both fall on the button: sliding off before
          // letting go cancels it.
          pressedOnButton = event.xbutton.button == Button1 && event.xbutton.x >= l.buttonX &&
                            event.xbutton.x < l.buttonX + kButtonWidth && event.xbutton.y >= l.buttonY &&
                            event.xbutton.y < l.buttonY + kButtonHeight;
          break;
        case ButtonRelease:
          if (pressedOnButton && event.xbutton.button == Button1 && event.xbutton.x >= l.buttonX &&
              event.xbutton.x < l.buttonX + kButtonWidth && event.xbutton.y >= l.buttonY &&
              event.xbutton.y < l.buttonY + kButtonHeight)
            open = false;
          pressedOnButton = false;
          break;
        case ClientMessage:
          if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) open = false;
          break;
        default:
          break;
      }
    }
    if (!open) break;
    // The keyboard follows the box wherever the pointer is, with a window manager or none.
    if (mapped && !grabbed) {
      // Setting the focus is an error until the window is viewable, hence the wait for MapNotify.
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
      grabbed = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
      XFlush(display);
    }
    // Logged once, when the grab succeeds or patience runs out. That also ends the timed retries;
    // later attempts happen only when something else wakes the loop.
    if (mapped && !announced && (grabbed || clock::now() - mappedAt > kGrabPatience)) {
      announced = true;
      log(grabbed ? "message box: waiting for the player" : "message box: waiting for the player without the keyboard");
    }
    // The grab's round trip may have read events into Xlib's queue: the socket would not
    // show them to poll.
    if (XPending(display) > 0) continue;
    pollfd fds[2] = {{xfd, POLLIN, 0}, {signals.fd(), POLLIN, 0}};
    // Waits 20 ms at a time while the grab is pending, and otherwise without limit, so an idle box
    // uses no processor time.
    const int waitMs = mapped && !grabbed && !announced ? kGrabRetryMs : -1;
    // Without a signal pipe only the display is polled; the second entry's revents then keeps its
    // initial 0 and the test below stays false.
    const int ready = ::poll(fds, signals.fd() >= 0 ? 2 : 1, waitMs);
    // A signal interrupts poll after its handler has written to the pipe, so the next pass finds
    // the byte there.
    if (ready < 0 && errno != EINTR) break;
    if (fds[1].revents & POLLIN) {
      result.signal = signals.take();
      if (result.signal != 0) {
        result.outcome = BoxOutcome::Interrupted;
        break;
      }
    }
    if (fds[0].revents & (POLLERR | POLLHUP)) break;  // the display went away
  }
  // Any other way out of the loop counts as closed, so messageBox does not show the same text
  // again through SDL.
  if (result.outcome != BoxOutcome::Interrupted) result.outcome = BoxOutcome::Closed;

  if (grabbed) XUngrabKeyboard(display, CurrentTime);
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  // A font loaded here is closed on the server too; the default context's font was only queried,
  // so just its metrics are freed.
  if (ownFont)
    XFreeFont(display, font);
  else
    XFreeFontInfo(nullptr, font, 1);
  // Waits until the server has handled everything sent, so that late errors still meet
  // ignoreXError and not the handler restored next.
  XSync(display, False);
  XSetErrorHandler(previousHandler);
  XCloseDisplay(display);
  return result;
}

}  // namespace engine::detail
