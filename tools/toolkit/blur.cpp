#include "toolkit/blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit {

namespace {

// The part of a surface a blur works on.
struct Region {
  unsigned char* data;
  int stride;
  int x0, y0, w, h;
  std::uint32_t& px(int x, int y) const {
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
  }
};

// False for a surface cairo could not make (its size may be anything): nothing to blur.
bool blurrable(cairo_surface_t* surface) {
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
         cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 && cairo_image_surface_get_data(surface);
}

Region wholeSurface(cairo_surface_t* surface) {
  return {cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), 0, 0,
          cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

// Runs the three row-and-column box passes over every channel of the region, one channel
// plane at a time. `line(in, out, n)` blurs one row or column of n values; `quantize`
// turns a blurred value back into a byte.
template <typename LinePass, typename Quantize>
void threeBoxPasses(const Region& reg, LinePass line, Quantize quantize) {
  const int w = reg.w, h = reg.h;
  std::vector<float> plane(static_cast<std::size_t>(w) * h);
  std::vector<float> in(static_cast<std::size_t>(std::max(w, h))), out(in.size());
  auto pass = [&](bool rows) {
    const int n = rows ? w : h, lines = rows ? h : w;
    auto index = [&](int l, int i) {
      return rows ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l;
    };
    for (int l = 0; l < lines; ++l) {
      for (int i = 0; i < n; ++i) in[static_cast<std::size_t>(i)] = plane[index(l, i)];
      line(in.data(), out.data(), n);
      for (int i = 0; i < n; ++i) plane[index(l, i)] = out[static_cast<std::size_t>(i)];
    }
  };
  for (int c = 0; c < 4; ++c) {
    const int shift = 8 * c;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        plane[static_cast<std::size_t>(y) * w + x] = static_cast<float>((reg.px(reg.x0 + x, reg.y0 + y) >> shift) & 0xFF);
    for (int p = 0; p < 3; ++p) {
      pass(true);
      pass(false);
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t& px = reg.px(reg.x0 + x, reg.y0 + y);
        const std::uint32_t v = quantize(plane[static_cast<std::size_t>(y) * w + x]);
        px = (px & ~(0xFFu << shift)) | (v << shift);
      }
  }
  // Keep premultiplied colour no brighter than its alpha.
  for (int y = reg.y0; y < reg.y0 + h; ++y)
    for (int x = reg.x0; x < reg.x0 + w; ++x) {
      std::uint32_t& p = reg.px(x, y);
      const std::uint32_t a = p >> 24;
      std::uint32_t q = p & 0xFF000000u;
      for (int c = 0; c < 3; ++c) q |= std::min((p >> (8 * c)) & 0xFF, a) << (8 * c);
      p = q;
    }
}

// Running box sum of half-width r; each step adds (entering - leaving) in one go.
void lineRunningDifference(const float* in, float* out, int n, int r, BlurEdges edges) {
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  auto at = [&](int i) -> float {
    if (i >= 0 && i < n) return in[i];
    if (edges == BlurEdges::Transparent) return 0.0f;
    return in[i < 0 ? 0 : n - 1];
  };
  float sum = 0;
  for (int i = -r; i <= r; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    out[i] = sum * norm;
    sum += at(i + r + 1) - at(i - r);
  }
}

// Running box sum of half-width r, transparent outside; each step adds the entering value
// and then subtracts the leaving one.
void lineAddThenSubtract(const float* in, float* out, int n, int r) {
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  float sum = 0;
  for (int i = -r; i <= r; ++i)
    if (i >= 0 && i < n) sum += in[i];
  for (int i = 0; i < n; ++i) {
    out[i] = sum * inv;
    const int add = i + r + 1, sub = i - r;
    if (add < n) sum += in[add];
    if (sub >= 0) sum -= in[sub];
  }
}

}  // namespace

void boxBlur(cairo_surface_t* surface, double radius, BlurEdges edges) {
  if (radius < 0.5 || !blurrable(surface)) return;
  cairo_surface_flush(surface);
  Region reg = wholeSurface(surface);
  const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
  // With transparent surroundings only the drawn part and the margin the three passes can
  // spread into need work; the result is the same as blurring everything.
  if (edges == BlurEdges::Transparent) {
    const int sw = reg.w, sh = reg.h;
    int x0 = sw, y0 = sh, x1 = 0, y1 = 0;
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) {
        if (reg.px(x, y) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
    if (x1 <= x0) return;
    const int margin = 3 * r + 2;
    reg.x0 = std::max(0, x0 - margin);
    reg.y0 = std::max(0, y0 - margin);
    reg.w = std::min(sw, x1 + margin) - reg.x0;
    reg.h = std::min(sh, y1 + margin) - reg.y0;
  }
  threeBoxPasses(
      reg, [&](const float* in, float* out, int n) { lineRunningDifference(in, out, n, r, edges); },
      [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); });
  cairo_surface_mark_dirty(surface);
}

void spriteBoxBlur(cairo_surface_t* surface, double radius) {
  if (radius <= 0 || !blurrable(surface)) return;
  cairo_surface_flush(surface);
  const int r = std::max(1, static_cast<int>(std::lround(radius * 0.6)));
  threeBoxPasses(
      wholeSurface(surface), [&](const float* in, float* out, int n) { lineAddThenSubtract(in, out, n, r); },
      [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); });
  cairo_surface_mark_dirty(surface);
}

}  // namespace toolkit
