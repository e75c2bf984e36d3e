#include "art_screens/paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace art {

Rgb hex(const char* text) {
  unsigned v = 0;
  if (text && text[0] == '#') std::sscanf(text + 1, "%6x", &v);
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::ok() const {
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

toolkit::Image Canvas::image() const {
  cairo_surface_flush(surface_);
  return toolkit::fromCairo(cairo_image_surface_get_data(surface_), width_, height_,
                            cairo_image_surface_get_stride(surface_));
}

void Canvas::blur(double radius, bool clampEdges) { blurSurface(surface_, radius, clampEdges); }

void Canvas::paintCanvas(const Canvas& other, double x, double y, double alpha, cairo_operator_t op) {
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, op);
  cairo_set_source_surface(cr_, other.surface_, x, y);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

namespace {

// One box pass of half-width r along rows (stride 1) or columns, on one channel plane.
void boxPass(std::vector<float>& plane, int w, int h, int r, bool rows, bool clampEdges) {
  const int n = rows ? w : h, lines = rows ? h : w;
  std::vector<float> line(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < n; ++i)
      line[static_cast<std::size_t>(i)] =
          plane[rows ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l];
    // Running sum; outside the picture is transparent, or the edge texel repeated.
    auto at = [&](int i) -> float {
      if (i >= 0 && i < n) return line[static_cast<std::size_t>(i)];
      if (!clampEdges) return 0.0f;
      return line[static_cast<std::size_t>(i < 0 ? 0 : n - 1)];
    };
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
      out[static_cast<std::size_t>(i)] = sum * norm;
      sum += at(i + r + 1) - at(i - r);
    }
    for (int i = 0; i < n; ++i)
      plane[rows ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l] =
          out[static_cast<std::size_t>(i)];
  }
}

}  // namespace

void blurSurface(cairo_surface_t* surface, double radius, bool clampEdges) {
  if (radius < 0.5) return;
  cairo_surface_flush(surface);
  const int sw = cairo_image_surface_get_width(surface), sh = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
  auto px = [&](int x, int y) -> std::uint32_t& {
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
  };
  // Only the drawn part and the margin the three passes can spread into need work; with
  // transparent surroundings the result is the same as blurring everything.
  int x0 = 0, y0 = 0, x1 = sw, y1 = sh;
  if (!clampEdges) {
    x0 = sw;
    y0 = sh;
    x1 = y1 = 0;
    for (int y = 0; y < sh; ++y) {
      for (int x = 0; x < sw; ++x) {
        if (px(x, y) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
    }
    if (x1 <= x0) return;
    const int margin = 3 * r + 2;
    x0 = std::max(0, x0 - margin);
    y0 = std::max(0, y0 - margin);
    x1 = std::min(sw, x1 + margin);
    y1 = std::min(sh, y1 + margin);
  }
  const int w = x1 - x0, h = y1 - y0;
  std::vector<float> plane(static_cast<std::size_t>(w) * h);
  for (int c = 0; c < 4; ++c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        plane[static_cast<std::size_t>(y) * w + x] = static_cast<float>((px(x0 + x, y0 + y) >> (8 * c)) & 0xFF);
    for (int pass = 0; pass < 3; ++pass) {
      boxPass(plane, w, h, r, true, clampEdges);
      boxPass(plane, w, h, r, false, clampEdges);
    }
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float v = std::clamp(plane[static_cast<std::size_t>(y) * w + x] + 0.5f, 0.0f, 255.0f);
        std::uint32_t& p = px(x0 + x, y0 + y);
        p = (p & ~(0xFFu << (8 * c))) | (static_cast<std::uint32_t>(v) << (8 * c));
      }
    }
  }
  // Keep premultiplied colour no brighter than its alpha.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint32_t& p = px(x, y);
      const std::uint32_t a = p >> 24;
      std::uint32_t q = p & 0xFF000000u;
      for (int c = 0; c < 3; ++c) q |= std::min((p >> (8 * c)) & 0xFF, a) << (8 * c);
      p = q;
    }
  }
  cairo_surface_mark_dirty(surface);
}

double hash01(std::uint32_t key) {
  std::uint32_t x = key * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return static_cast<double>(x >> 8) / 16777216.0;
}

namespace {

constexpr const char* kLatinFace = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

struct Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  Face() {
    if (FT_Init_FreeType(&library) != 0) return;
    if (FT_New_Face(library, kLatinFace, 0, &face) != 0) {
      std::fprintf(stderr, "art_screens: cannot open the font %s\n", kLatinFace);
      face = nullptr;
      return;
    }
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  }
};

Face& face() {
  static Face f;  // lives to program exit, as cairo keeps the FreeType face referenced
  return f;
}

void selectFace(cairo_t* cr, double size) {
  cairo_set_font_face(cr, face().cairoFace);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

}  // namespace

bool fontReady() { return face().cairoFace != nullptr; }

double textPath(cairo_t* cr, const std::string& text, double x, double y, double size, double tracking) {
  if (!fontReady()) return 0;
  cairo_save(cr);
  selectFace(cr, size);
  double pen = x;
  for (char ch : text) {
    const char s[2] = {ch, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    cairo_move_to(cr, pen, y);
    cairo_text_path(cr, s);
    pen += e.x_advance + tracking * size;
  }
  cairo_restore(cr);  // the path survives save/restore
  return pen - x - (text.empty() ? 0 : tracking * size);
}

double textWidth(const std::string& text, double size, double tracking) {
  Canvas scratch(4, 4);
  return textPath(scratch.cr(), text, 0, 0, size, tracking);
}

void outlinedText(Canvas& canvas, const std::string& text, double cx, double baseline, double size,
                  double tracking, Rgb top, Rgb bottom, double outline, double glowAlpha, Rgb glowColour,
                  double bold) {
  cairo_t* cr = canvas.cr();
  const double w = textWidth(text, size, tracking);
  const double x = cx - w / 2;
  if (glowAlpha > 0) {
    glow(canvas, size * 0.35, glowAlpha, [&](cairo_t* g) {
      textPath(g, text, x, baseline, size, tracking);
      setColour(g, glowColour);
      cairo_set_line_width(g, outline * 2 + bold + size * 0.08);
      cairo_stroke_preserve(g);
      cairo_fill(g);
    });
  }
  cairo_new_path(cr);
  textPath(cr, text, x, baseline, size, tracking);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, hex(palette::kShadow));
  cairo_set_line_width(cr, outline * 2 + bold);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
  addStop(g, 0, top);
  addStop(g, 1, bottom);
  cairo_set_source(cr, g);
  if (bold > 0) {
    cairo_set_line_width(cr, bold);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void chamferRect(cairo_t* cr, double x, double y, double w, double h, double c) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + c, y);
  cairo_line_to(cr, x + w - c, y);
  cairo_line_to(cr, x + w, y + c);
  cairo_line_to(cr, x + w, y + h - c);
  cairo_line_to(cr, x + w - c, y + h);
  cairo_line_to(cr, x + c, y + h);
  cairo_line_to(cr, x, y + h - c);
  cairo_line_to(cr, x, y + c);
  cairo_close_path(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace art
