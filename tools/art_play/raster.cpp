/*
 * Changes cairo surfaces of premultiplied 32-bit pixels, partly by direct memory access and partly
 * with cairo operators. The direct passes take a flushed view of the pixels and mark the surface
 * dirty once they are done. The glow pass works on a blurred copy and borrows the fade pass to
 * weaken it, while the copy into an atlas replaces pixels instead of blending them.
 */
#include "art_play/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "toolkit/blur.h"

namespace artplay {

namespace {

struct Pixels {
  unsigned char* data;
  int width, height, stride;
  // The stride counts bytes, so the row offset is added before the cast; x then counts whole
  // pixels. Coordinates are not checked.
  std::uint32_t& at(int x, int y) { return reinterpret_cast<std::uint32_t*>(data + y * stride)[x]; }
};

// The view only borrows the canvas memory and must not outlive the canvas.
Pixels pixels(const Canvas& c) {
  cairo_surface_flush(c.surface());
  return {cairo_image_surface_get_data(c.surface()), c.width(), c.height(), cairo_image_surface_get_stride(c.surface())};
}

}  // namespace

// The first pass only measures the ring and the second writes it. Writing during the first would
// let the ring grow out of its own pixels.
void outline(Canvas& canvas, Rgb colour, double width) {
  Pixels p = pixels(canvas);
  const int w = p.width, h = p.height;
  const int r = static_cast<int>(std::ceil(width));
  std::vector<float> ring(static_cast<std::size_t>(w) * h, 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
          // Gives the ring a soft outer edge. With width 1.5, distance 1 is fully covered, 1.41
          // gets 0.59 and 2 gets nothing.
          const double cover = std::clamp(width + 0.5 - d, 0.0, 1.0);
          if (cover <= 0) continue;
          const float a = static_cast<float>((p.at(nx, ny) >> 24) / 255.0 * cover);
          // The strongest neighbour wins; adding them up would turn faint, antialiased edges into
          // a solid ring.
          best = std::max(best, a);
        }
      ring[static_cast<std::size_t>(y) * w + x] = best;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = p.at(x, y);
      const double sa = (v >> 24) / 255.0;
      const double ra = ring[static_cast<std::size_t>(y) * w + x] * (1.0 - sa);  // ring under the sprite
      const double outA = sa + ra;
      auto ch = [&](int shift, double c) {
        // The stored channel is already multiplied by alpha, so only the ring colour needs
        // weighting by ra.
        const double s = ((v >> shift) & 0xFF) / 255.0;
        return static_cast<std::uint32_t>(std::lround(std::clamp(s + c * ra, 0.0, 1.0) * 255.0));
      };
      const std::uint32_t al = static_cast<std::uint32_t>(std::lround(std::clamp(outA, 0.0, 1.0) * 255.0));
      // Colour and alpha are rounded separately, so each channel is capped at alpha to stay valid
      // as premultiplied data.
      p.at(x, y) = (al << 24) | (std::min(ch(16, colour.r), al) << 16) | (std::min(ch(8, colour.g), al) << 8) |
                   std::min(ch(0, colour.b), al);
    }
  cairo_surface_mark_dirty(canvas.surface());
}

void addGlow(Canvas& target, const Canvas& source, double radius, double strength) {
  Canvas halo(source.width(), source.height());
  cairo_set_source_surface(halo.cr(), source.surface(), 0, 0);
  cairo_paint(halo.cr());
  toolkit::spriteBoxBlur(halo.surface(), radius);
  // Strength up to 1 is handled by fading; the excess is a second additive paint. Strength 1.5
  // adds the halo once in full and once at half, and anything from 2 up gives the same result.
  if (strength != 1.0) fade(halo, std::min(strength, 1.0));
  cairo_save(target.cr());
  cairo_set_operator(target.cr(), CAIRO_OPERATOR_ADD);
  cairo_set_source_surface(target.cr(), halo.surface(), 0, 0);
  cairo_paint(target.cr());
  if (strength > 1.0) cairo_paint_with_alpha(target.cr(), std::min(strength - 1.0, 1.0));
  cairo_restore(target.cr());
}

void blit(Canvas& atlas, const Canvas& frame, int x, int y, bool mirror) {
  cairo_t* cr = atlas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, x, y, frame.width(), frame.height());
  cairo_clip(cr);
  // This operator also writes transparent pixels, clearing what the rectangle held before. The
  // clip keeps it from clearing neighbouring frames.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (mirror) {
    // The origin moves to the right edge and x runs leftwards, so the frame's first column lands
    // on the last column of the rectangle.
    cairo_translate(cr, x + frame.width(), y);
    cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, frame.surface(), 0, 0);
  } else {
    cairo_set_source_surface(cr, frame.surface(), x, y);
  }
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

// k must lie between 0 and 1, since a channel scaled above 255 would spill into the next byte.
// Using one factor for all four channels keeps them premultiplied.
void fade(Canvas& canvas, double k) {
  Pixels p = pixels(canvas);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = p.at(x, y);
      auto s = [&](int shift) { return static_cast<std::uint32_t>(std::lround(((v >> shift) & 0xFF) * k)) << shift; };
      p.at(x, y) = s(24) | s(16) | s(8) | s(0);
    }
  cairo_surface_mark_dirty(canvas.surface());
}

}  // namespace artplay
