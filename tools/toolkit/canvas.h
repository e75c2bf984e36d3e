#pragma once
// The generators' drawing surface: a cairo ARGB32 image surface with its context, both
// released with the canvas.
#include <cairo.h>

#include "toolkit/png_out.h"

namespace toolkit {

class Canvas {
 public:
  // The screen pictures ask for CAIRO_ANTIALIAS_BEST; the play sprites keep cairo's default.
  Canvas(int width, int height, cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // False when cairo could not make the surface or the context (too large, out of memory).
  bool ok() const;
  // Makes every pixel transparent black.
  void clear();
  // Straight-alpha RGBA copy of the pixels (flushes the surface first); empty when !ok().
  Image image() const;
  // Draws another canvas onto this one at (x, y) in device pixels, with the given alpha
  // and operator.
  void paintCanvas(const Canvas& other, double x, double y, double alpha = 1.0,
                   cairo_operator_t op = CAIRO_OPERATOR_OVER);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace toolkit
