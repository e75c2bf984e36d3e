/*
 * Composes review pictures from a screen canvas and writes them as PNG files. MockText holds two
 * optional fonts, loaded independently, and falls back to a packaged face for whichever is absent.
 * text() and centred() draw at once on the small screen, while japanese() only queues its lines.
 * writeScreenPreview() enlarges the screen to twice its size, has drawJapanese() draw and clear
 * the queue at that size, and hands the result to writePreview().
 */
#include "art_screens/previews.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include <stb/stb_image.h>

#include "toolkit/cairo_image.h"

namespace art {

namespace {

constexpr const char* kJapaneseFace = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// The game's Japanese font sprite: glyphs of about 14 pixels, drawn with letter spacing -3.
constexpr double kJapaneseSize = 14, kJapaneseSpacing = -3, kJapaneseLine = 15;

cairo_font_face_t* japaneseFace() {
  // The face is opened on the first call, and a failure is remembered as null rather than tried
  // again. The FreeType objects stay open because the cairo face goes on using them.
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

cairo_surface_t* surfaceFromImage(const toolkit::Image& image) { return toolkit::toCairoSurface(image); }

cairo_surface_t* loadSurface(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes a
  // pixel.
  stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) return nullptr;
  toolkit::Image img(w, h);
  img.rgba.assign(px, px + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(px);
  return surfaceFromImage(img);
}

MockText::MockText(const std::string& dataTree) {
  font_ = loadSurface(dataTree + "/img/font1.png");
  loadSprite(dataTree);
}

MockText::~MockText() {
  if (font_) cairo_surface_destroy(font_);
  if (atlas_) cairo_surface_destroy(atlas_);
}

namespace {
// Little-endian: the bytes 0x34 0x12 give 0x1234. The caller must make sure that both bytes exist.
unsigned readU16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t readU32(const std::vector<unsigned char>& b, std::size_t at) {
  return readU16(b, at) | (static_cast<std::uint32_t>(readU16(b, at + 2)) << 16);
}
}  // namespace

// The font sprite's table (docs/formats/lfd.md): a 16-byte header, then 16-byte records.
void MockText::loadSprite(const std::string& dataTree) {
  std::FILE* f = std::fopen((dataTree + "/font/qxj.lfd").c_str(), "rb");
  if (!f) return;
  std::vector<unsigned char> bytes;
  unsigned char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  if (bytes.size() < 16 || std::string(bytes.begin(), bytes.begin() + 4) != "LFD1") return;
  const std::uint32_t count = readU32(bytes, 12);
  // The length must match the count exactly, so two records need 48 bytes. This also keeps the
  // reads in the loop below within the buffer.
  if (bytes.size() != 16 + 16 * static_cast<std::size_t>(count)) return;
  cairo_surface_t* atlas = loadSurface(dataTree + "/font/qxj_00.lag");
  if (!atlas) return;
  // drawJapanese() divides by the scale, so a zero in the header is raised to 1.
  spriteScale_ = std::max(1u, readU16(bytes, 4));
  lineHeight_ = static_cast<int>(readU16(bytes, 6));
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t r = 16 + 16 * static_cast<std::size_t>(i);
    // A record holds the code point, then x, y, width and height in the atlas, two signed one-byte
    // offsets and the advance. An offset byte of 0xFE thus means -2. A repeated code point
    // replaces the earlier glyph.
    glyphs_[readU32(bytes, r)] = {static_cast<int>(readU16(bytes, r + 4)), static_cast<int>(readU16(bytes, r + 6)),
                                  static_cast<int>(readU16(bytes, r + 8)), static_cast<int>(readU16(bytes, r + 10)),
                                  static_cast<signed char>(bytes[r + 12]), static_cast<signed char>(bytes[r + 13]),
                                  static_cast<int>(readU16(bytes, r + 14))};
  }
  // Set last, because drawJapanese() takes a non-null atlas as the sign that the glyph table is
  // filled.
  atlas_ = atlas;
}

void MockText::text(cairo_t* cr, const std::string& s, double x, double y, unsigned argb) const {
  cairo_save(cr);
  setSource(cr, argb);
  if (font_) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const unsigned code = static_cast<unsigned char>(s[i]);
      // The sheet has 16 cells to a row, so 'A' (65) is column 1, row 4, at (8, 32). The
      // sub-surface keeps neighbouring cells out of the mask.
      cairo_surface_t* glyph = cairo_surface_create_for_rectangle(font_, (code % 16) * 8.0, (code / 16) * 8.0, 8, 8);
      cairo_pattern_t* mask = cairo_pattern_create_for_surface(glyph);
      cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
      cairo_matrix_t m;
      // A pattern matrix maps drawing coordinates to pattern coordinates, hence the negative
      // offsets.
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
  // Five characters around x 160 start at 160 - 20 = 140. Taking 4 off y centres the 8-pixel row.
  text(cr, s, static_cast<int>(x) - len * 8 / 2, static_cast<int>(y) - 4, argb);
}

void MockText::japanese(const std::string& utf8, double x, double y, double alpha) {
  pending_.push_back({utf8, x, y, alpha});
}

namespace {
// Splits UTF-8 into code points (malformed bytes are taken as they stand).
std::vector<std::pair<std::uint32_t, std::string>> codePoints(const std::string& s) {
  std::vector<std::pair<std::uint32_t, std::string>> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length and the mask below strips its marker bits: E3 82 A8 has
    // length 3, keeps 3 from the lead byte and becomes 0x30A8.
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    // The second condition stops at the end of a string that breaks off inside a character.
    for (std::size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back({cp, s.substr(i, len)});
    i += len;
  }
  return out;
}
}  // namespace

void MockText::drawJapanese(cairo_t* cr) {
  // The game draws with letter spacing -3 virtual pixels; the output has 2 pixels each.
  constexpr double kOut = 2.0, kSpacing = -3.0;
  for (const auto& line : pending_) {
    double pen = line.x * kOut, top = line.y * kOut;
    if (atlas_) {
      // Output pixels per atlas pixel: a sprite scale of 2 gives 1, a scale of 1 gives 2.
      const double texel = kOut / spriteScale_;
      for (const auto& [cp, ch] : codePoints(line.text)) {
        if (cp == '\n') {
          pen = line.x * kOut;
          top += lineHeight_ * texel;
          continue;
        }
        const auto it = glyphs_.find(cp);
        if (it == glyphs_.end()) {
          // A character without a glyph leaves a gap of half a line height.
          pen += lineHeight_ * texel / 2;
          continue;
        }
        const Glyph& g = it->second;
        if (g.w > 0 && g.h > 0) {
          cairo_save(cr);
          cairo_translate(cr, pen + g.dx * texel, top + g.dy * texel);
          cairo_scale(cr, texel, texel);
          // The mask is the whole atlas, so the clip is what limits drawing to this one glyph.
          cairo_rectangle(cr, 0, 0, g.w, g.h);
          cairo_clip(cr);
          cairo_pattern_t* mask = cairo_pattern_create_for_surface(atlas_);
          cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
          cairo_matrix_t m;
          cairo_matrix_init_translate(&m, g.x, g.y);
          cairo_pattern_set_matrix(mask, &m);
          cairo_set_source_rgba(cr, 1, 1, 1, line.alpha);
          cairo_mask(cr, mask);
          cairo_pattern_destroy(mask);
          cairo_restore(cr);
        }
        // Spacing is -3 * 2 = -6 output pixels, so an advance of 28 at one texel per pixel moves
        // the pen by 22.
        pen += g.advance * texel + kSpacing * kOut;
      }
      continue;
    }
    cairo_font_face_t* face = japaneseFace();
    if (!face) continue;
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, kJapaneseSize * kOut);
    cairo_set_source_rgba(cr, 1, 1, 1, line.alpha);
    for (const auto& [cp, ch] : codePoints(line.text)) {
      if (cp == '\n') {
        pen = line.x * kOut;
        top += kJapaneseLine * kOut;
        continue;
      }
      cairo_text_extents_t e;
      cairo_text_extents(cr, ch.c_str(), &e);
      // cairo places text by its baseline while the line is given by its top, so 0.88 of the size,
      // about 24.6 pixels, is added.
      cairo_move_to(cr, pen, top + kJapaneseSize * kOut * 0.88);
      cairo_show_text(cr, ch.c_str());
      // ASCII characters are tightened by half as much, 3 output pixels instead of 6.
      pen += e.x_advance + kJapaneseSpacing * kOut * (cp > 0x7F ? 1.0 : 0.5);
    }
    cairo_restore(cr);
  }
  pending_.clear();
}

bool writeScreenPreview(const std::string& path, const Canvas& screen, MockText* text) {
  Canvas big(screen.width() * 2, screen.height() * 2, kScreenAntialias);
  cairo_t* cr = big.cr();
  cairo_save(cr);
  cairo_scale(cr, 2, 2);
  cairo_set_source_surface(cr, screen.surface(), 0, 0);
  // The filter belongs to the source pattern, so it must be set after the source. Nearest keeps
  // the enlarged pixels square.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  // drawJapanese() doubles the coordinates itself, so the scale has to be gone before it runs.
  cairo_restore(cr);
  if (text) text->drawJapanese(cr);
  return writePreview(path, big);
}

bool writePreview(const std::string& path, const Canvas& canvas) {
  toolkit::Image img = canvas.image();
  if (!toolkit::makeParentDirectories(path)) return false;
  return toolkit::writePng(path, img);
}

}  // namespace art
