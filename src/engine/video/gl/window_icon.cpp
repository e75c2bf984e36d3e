/*
 * Keeps a copy of the icon's pixels in one static state, so that an icon can be set before there
 * is a window and is turned into an SDL surface once applyWindowIcon gets one.
 */
#include "engine/video/gl/window_icon.h"

#include <cstdint>
#include <vector>

#include "engine/app.h"
#include "engine/log.h"

namespace engine {
namespace {

struct IconState {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
};

IconState& iconState() {
  static IconState s;
  return s;
}

}  // namespace

namespace app {

void setWindowIcon(const std::uint8_t* rgba, int width, int height) {
  IconState& s = iconState();
  // Clearing first means that null pixels or a side of zero or less remove the earlier icon.
  s = IconState{};
  if (!rgba || width <= 0 || height <= 0) return;
  s.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
  s.width = width;
  s.height = height;
}

}  // namespace app

namespace detail {

void applyWindowIcon(SDL_Window* window) {
  IconState& s = iconState();
  if (!window || s.rgba.empty()) return;
  // Bytes R, G, B, A in memory whatever the machine's byte order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(s.rgba.data(), s.width, s.height, 32, s.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log("video: no window icon: %s", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  // The surface only borrows s.rgba, so the pixels stay for a later window.
  SDL_FreeSurface(surface);
}

}  // namespace detail
}  // namespace engine
