/*
 * Builds a preview in layers: checkerboard, enlarged texture, then outlines and labels on top. The
 * finished surface goes back through fromCairo to a straight-alpha image for writePng. The
 * environment is read on every writeContactSheet call, and an empty directory name ends it
 * successfully before the texture is even checked.
 */
#include "toolkit/contact_sheet.h"
#include "toolkit/cairo_image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <cairo.h>

namespace toolkit {

std::string previewDirectory() {
  const char* dir = std::getenv("VT_PREVIEW_DIR");
  return dir != nullptr ? std::string(dir) : std::string();
}

bool writeContactSheet(const std::string& name, const Image& texture, const std::vector<LabelledRect>& rects) {
  const std::string dir = previewDirectory();
  if (dir.empty()) return true;
  const std::string path = dir + "/" + name + ".png";
  if (texture.width <= 0 || texture.height <= 0) {
    std::fprintf(stderr, "%s: empty texture\n", path.c_str());
    return false;
  }
  const int longer = std::max(texture.width, texture.height);
  // Integer division picks the whole factor: a longer side of 300 gives 3, while 2000 gives 0 and
  // is raised to 1. The size check above keeps the divisor from being zero.
  const int scale = std::clamp(1024 / longer, 1, 8);
  const int width = texture.width * scale, height = texture.height * scale;

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(sheet);
  // Checkerboard, so that transparency and dark outlines both show.
  const int cell = 8 * scale;
  for (int y = 0; y < height; y += cell) {
    for (int x = 0; x < width; x += cell) {
      const bool light = ((x / cell) + (y / cell)) % 2 == 0;
      cairo_set_source_rgb(cr, light ? 0.42 : 0.30, light ? 0.44 : 0.32, light ? 0.50 : 0.38);
      cairo_rectangle(cr, x, y, cell, cell);
      cairo_fill(cr);
    }
  }
  cairo_surface_t* art = toCairoSurface(texture);
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, art, 0, 0);
  // The filter belongs to the current source pattern, so it must be set after the source; nearest
  // keeps enlarged texels sharp.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(art);

  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 10);
  cairo_set_line_width(cr, 1.0);
  for (const LabelledRect& r : rects) {
    cairo_set_source_rgba(cr, 1.0, 0.25, 0.85, 0.9);
    // The half-pixel inset puts the one-pixel line on whole pixels inside the frame: x 16, w 16 at
    // scale 2 strokes from 32.5 to 63.5, filling columns 32 and 63, so adjacent frames keep
    // separate borders.
    cairo_rectangle(cr, r.x * scale + 0.5, r.y * scale + 0.5, r.w * scale - 1.0, r.h * scale - 1.0);
    cairo_stroke(cr);
    if (r.label.empty()) continue;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, r.label.c_str(), &extents);
    const double lx = r.x * scale + 1, ly = r.y * scale + 1;
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.7);
    cairo_rectangle(cr, lx, ly, extents.x_advance + 3, 12);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 0.6);
    cairo_move_to(cr, lx + 1.5, ly + 10);
    cairo_show_text(cr, r.label.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet);
  const Image out = fromCairo(cairo_image_surface_get_data(sheet), width, height,
                              cairo_image_surface_get_stride(sheet));
  cairo_surface_destroy(sheet);
  return writePng(path, out);
}

}  // namespace toolkit
