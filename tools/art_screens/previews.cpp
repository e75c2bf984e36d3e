#include "art_screens/previews.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include <stb/stb_image.h>

namespace art {

namespace {

constexpr const char* kJapaneseFace = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// The game's Japanese font sprite: glyphs of about 14 pixels, drawn with letter spacing -3.
constexpr double kJapaneseSize = 14, kJapaneseSpacing = -3, kJapaneseLine = 15;

cairo_font_face_t* japaneseFace() {
  static cairo_font_face_t* face = [] () -> cairo_font_face_t* {
    FT_Library lib = nullptr;
    FT_Face f = nullptr;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, kJapaneseFace, 0, &f) != 0) return nullptr;
    return cairo_ft_font_face_create_for_ft_face(f, 0);
  }();
  return face;
}

void setSource(cairo_t* cr, unsigned argb, double alphaScale = 1.0) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0 * alphaScale);
}

}  // namespace

cairo_surface_t* surfaceFromImage(const toolkit::Image& image) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      const unsigned a = p[3];
      const unsigned r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

cairo_surface_t* loadSurface(const std::string& path) {
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) return nullptr;
  toolkit::Image img(w, h);
  img.rgba.assign(px, px + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(px);
  return surfaceFromImage(img);
}

MockText::MockText(const std::string& dataTree) { font_ = loadSurface(dataTree + "/img/font1.png"); }

MockText::~MockText() {
  if (font_) cairo_surface_destroy(font_);
}

void MockText::text(cairo_t* cr, const std::string& s, double x, double y, unsigned argb) const {
  cairo_save(cr);
  setSource(cr, argb);
  if (font_) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const unsigned code = static_cast<unsigned char>(s[i]);
      cairo_surface_t* glyph = cairo_surface_create_for_rectangle(font_, (code % 16) * 8.0, (code / 16) * 8.0, 8, 8);
      cairo_pattern_t* mask = cairo_pattern_create_for_surface(glyph);
      cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, -(x + 8.0 * i), -y);
      cairo_pattern_set_matrix(mask, &m);
      cairo_mask(cr, mask);
      cairo_pattern_destroy(mask);
      cairo_surface_destroy(glyph);
    }
  } else {
    // Stand-in: the packaged face squeezed into 8 x 8 cells.
    for (std::size_t i = 0; i < s.size(); ++i) {
      cairo_new_path(cr);
      textPath(cr, std::string(1, s[i]), x + 8.0 * i + 0.5, y + 7.5, 9.5);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void MockText::centred(cairo_t* cr, const std::string& s, double x, double y, unsigned argb) const {
  const int len = static_cast<int>(s.size());
  text(cr, s, static_cast<int>(x) - len * 8 / 2, static_cast<int>(y) - 4, argb);
}

void MockText::japanese(cairo_t* cr, const std::string& utf8, double x, double y, double alpha) const {
  cairo_font_face_t* face = japaneseFace();
  if (!face) return;
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, kJapaneseSize);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  double pen = x, line = y;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string ch = utf8.substr(i, len);
    i += len;
    if (ch == "\n") {
      pen = x;
      line += kJapaneseLine;
      continue;
    }
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    cairo_move_to(cr, pen, line + kJapaneseSize * 0.88);
    cairo_show_text(cr, ch.c_str());
    pen += e.x_advance + kJapaneseSpacing * (len > 1 ? 1.0 : 0.5);
  }
  cairo_restore(cr);
}

bool writeScreenPreview(const std::string& path, const Canvas& screen) {
  Canvas big(screen.width() * 2, screen.height() * 2);
  cairo_t* cr = big.cr();
  cairo_scale(cr, 2, 2);
  cairo_set_source_surface(cr, screen.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  return writePreview(path, big);
}

bool writePreview(const std::string& path, const Canvas& canvas) {
  toolkit::Image img = canvas.image();
  if (!toolkit::makeParentDirectories(path)) return false;
  return toolkit::writePng(path, img);
}

}  // namespace art
