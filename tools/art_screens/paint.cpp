/*
 * Sets text as cairo paths in one font face and builds rectangle paths with cut or rounded
 * corners. The face is opened on first use and shared from then on; fontReady() tells whether that
 * worked. textPath() does the layout for the rest: textWidth() runs it on a scratch canvas, and
 * outlinedText() measures with that, centres the line and lays the path again for the glow and for
 * the body. The path functions only add to the current path, so the caller fills or strokes it.
 */
#include "art_screens/paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstring>

namespace art {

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
  // Without hinting the advances grow in proportion to the size, so a width measured on the
  // unscaled scratch canvas also holds on a scaled one.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

}  // namespace

bool fontReady() { return face().cairoFace != nullptr; }

double textPath(cairo_t* cr, const std::string& text, double x, double y, double size, double tracking) {
  // Given a null face cairo would fall back to its default font, so the text is left out instead.
  if (!fontReady()) return 0;
  cairo_save(cr);
  selectFace(cr, size);
  double pen = x;
  for (char ch : text) {
    // Each byte is passed to cairo as a string of its own, so the text must be plain ASCII. One
    // byte of a longer UTF-8 character is not a valid string.
    const char s[2] = {ch, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    cairo_move_to(cr, pen, y);
    cairo_text_path(cr, s);
    pen += e.x_advance + tracking * size;
  }
  cairo_restore(cr);  // the path survives save/restore
  // Tracking follows each letter, the last one included, so one share comes off again. Otherwise
  // centred text would sit half a share too far left.
  return pen - x - (text.empty() ? 0 : tracking * size);
}

double textWidth(const std::string& text, double size, double tracking) {
  Canvas scratch(4, 4, kScreenAntialias);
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
  setColour(cr, palette::outline);
  // A stroke lies half outside the glyph edge. With outline 2 and bold 1 it is 5 wide and reaches
  // out 2.5; the bold face then covers 0.5 of that, which leaves the full 2 visible.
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

// The cut must not exceed half the shorter side, or the edges cross.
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
  // cairo_arc joins each arc to the end of the one before, and those joins form the straight
  // sides.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace art
