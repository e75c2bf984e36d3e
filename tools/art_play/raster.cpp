#include "art_play/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artplay {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::clear() {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

namespace {

struct Pixels {
  unsigned char* data;
  int width, height, stride;
  std::uint32_t& at(int x, int y) { return reinterpret_cast<std::uint32_t*>(data + y * stride)[x]; }
};

Pixels pixels(const Canvas& c) {
  cairo_surface_flush(c.surface());
  return {cairo_image_surface_get_data(c.surface()), c.width(), c.height(), cairo_image_surface_get_stride(c.surface())};
}

// One box pass along a line of `n` float channels-of-4 with window 2r+1, edges as zero.
void boxLine(const float* in, float* out, int n, int step, int r) {
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  for (int c = 0; c < 4; ++c) {
    float sum = 0;
    for (int i = -r; i <= r; ++i)
      if (i >= 0 && i < n) sum += in[i * step * 4 + c];
    for (int i = 0; i < n; ++i) {
      out[i * step * 4 + c] = sum * inv;
      const int add = i + r + 1, sub = i - r;
      if (add < n) sum += in[add * step * 4 + c];
      if (sub >= 0) sum -= in[sub * step * 4 + c];
    }
  }
}

}  // namespace

void blur(Canvas& canvas, double radius) {
  if (radius <= 0) return;
  Pixels p = pixels(canvas);
  const int w = p.width, h = p.height;
  std::vector<float> a(static_cast<std::size_t>(w) * h * 4), b(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = p.at(x, y);
      float* o = &a[(static_cast<std::size_t>(y) * w + x) * 4];
      o[0] = static_cast<float>(v >> 24);
      o[1] = static_cast<float>((v >> 16) & 0xFF);
      o[2] = static_cast<float>((v >> 8) & 0xFF);
      o[3] = static_cast<float>(v & 0xFF);
    }
  // Three box passes of width ~ radius approximate a gaussian of that radius.
  const int r = std::max(1, static_cast<int>(std::lround(radius * 0.6)));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) boxLine(&a[static_cast<std::size_t>(y) * w * 4], &b[static_cast<std::size_t>(y) * w * 4], w, 1, r);
    for (int x = 0; x < w; ++x) boxLine(&b[static_cast<std::size_t>(x) * 4], &a[static_cast<std::size_t>(x) * 4], h, w, r);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float* o = &a[(static_cast<std::size_t>(y) * w + x) * 4];
      auto q = [](float f) { return static_cast<std::uint32_t>(std::clamp(std::lround(f), 0L, 255L)); };
      std::uint32_t al = q(o[0]);
      std::uint32_t rr = std::min(q(o[1]), al), gg = std::min(q(o[2]), al), bb = std::min(q(o[3]), al);
      p.at(x, y) = (al << 24) | (rr << 16) | (gg << 8) | bb;
    }
  cairo_surface_mark_dirty(canvas.surface());
}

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
          const double cover = std::clamp(width + 0.5 - d, 0.0, 1.0);
          if (cover <= 0) continue;
          const float a = static_cast<float>((p.at(nx, ny) >> 24) / 255.0 * cover);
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
        const double s = ((v >> shift) & 0xFF) / 255.0;
        return static_cast<std::uint32_t>(std::lround(std::clamp(s + c * ra, 0.0, 1.0) * 255.0));
      };
      const std::uint32_t al = static_cast<std::uint32_t>(std::lround(std::clamp(outA, 0.0, 1.0) * 255.0));
      p.at(x, y) = (al << 24) | (std::min(ch(16, colour.r), al) << 16) | (std::min(ch(8, colour.g), al) << 8) |
                   std::min(ch(0, colour.b), al);
    }
  cairo_surface_mark_dirty(canvas.surface());
}

void addGlow(Canvas& target, const Canvas& source, double radius, double strength) {
  Canvas halo(source.width(), source.height());
  cairo_set_source_surface(halo.cr(), source.surface(), 0, 0);
  cairo_paint(halo.cr());
  blur(halo, radius);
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
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (mirror) {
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
