#pragma once
// A frame's own drawing surface and the pixel passes our sprites use: blur, dark outline,
// emissive glow, and copying a finished frame into its atlas rectangle.
#include <cairo.h>

#include "art_play/palette.h"

namespace artplay {

// A cairo ARGB32 surface with its context; owns both.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void clear();

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Gaussian-like blur (three box passes) of every channel of a premultiplied surface.
void blur(Canvas& canvas, double radius);
// Puts a ring of `colour` `width` pixels wide under everything drawn so far (alpha dilation),
// so the sprite reads on any background.
void outline(Canvas& canvas, Rgb colour, double width);
// Adds `source` blurred by `radius` and scaled by `strength` onto `target` (emissive light).
void addGlow(Canvas& target, const Canvas& source, double radius, double strength);
// Copies `frame` to (x, y) of `atlas`, mirrored left to right when `mirror` is set (pictures
// the game draws with a negative width are stored mirrored so they are seen the right way).
void blit(Canvas& atlas, const Canvas& frame, int x, int y, bool mirror);
// Scales every pixel's alpha (and premultiplied colour) by `k`.
void fade(Canvas& canvas, double k);

}  // namespace artplay
