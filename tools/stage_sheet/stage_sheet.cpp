/*
 * Draws a row of labelled screenshots on one image and writes it as a PNG. The sheet's size
 * follows from the number of moments; each picture is then scaled into its own tile, and the
 * finished pixels go from cairo to the toolkit's PNG writer. A screenshot that cannot be loaded
 * costs only its tile, not the sheet, so the result reports only whether the output could be
 * written.
 */
#include "stage_sheet/stage_sheet.h"

#include <cairo.h>

#include <cstdio>

#include "toolkit/png_out.h"

namespace stage_sheet {
namespace {

constexpr int kTileW = 320, kTileH = 240;  // half of the game's 640 x 480
constexpr int kGap = 8, kTitleH = 28, kLabelH = 20;

// Draws in the colour last set on `cr`, so callers set it first; y is the baseline, with the
// letters rising above it.
void text(cairo_t* cr, double x, double y, double size, const std::string& s) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

}  // namespace

bool writeSheet(const std::string& out, const std::string& title, const std::vector<Moment>& moments) {
  // With no moments the sheet still has the width of one tile, leaving room for the title. Three
  // moments give 8 + 3 * 328 = 992 pixels.
  const int count = moments.empty() ? 1 : static_cast<int>(moments.size());
  const int width = kGap + count * (kTileW + kGap);
  const int height = kTitleH + kLabelH + kTileH + kGap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.043, 0.063, 0.125);  // the deep shadow of the palette
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.91, 0.93, 0.96);
  text(cr, kGap, 20, 16, title);

  for (int i = 0; i < static_cast<int>(moments.size()); ++i) {
    const Moment& m = moments[static_cast<std::size_t>(i)];
    const double x = kGap + i * (kTileW + kGap), y = kTitleH + kLabelH;
    cairo_set_source_rgb(cr, 0.22, 0.88, 1.0);
    text(cr, x, kTitleH + 14, 13, m.label);
    cairo_surface_t* shot = cairo_image_surface_create_from_png(m.png.c_str());
    // On failure cairo returns a surface in an error state, not null, so the status decides, and
    // both branches can share the destroy call below.
    if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(shot) <= 0) {
      std::fprintf(stderr, "vt_stage_sheet: %s cannot be read; its place stays empty\n", m.png.c_str());
      cairo_set_source_rgb(cr, 0.1, 0.13, 0.22);
      cairo_rectangle(cr, x, y, kTileW, kTileH);
      cairo_fill(cr);
    } else {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // Each axis has its own factor, so a 640 x 480 shot shrinks by 0.5 and one of other
      // proportions is stretched to fill the tile. The save and restore keep this transform from
      // later tiles.
      cairo_scale(cr, static_cast<double>(kTileW) / cairo_image_surface_get_width(shot),
                  static_cast<double>(kTileH) / cairo_image_surface_get_height(shot));
      cairo_set_source_surface(cr, shot, 0, 0);
      // The filter belongs to the source pattern just set, so it must follow that call.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(shot);
  }
  cairo_destroy(cr);
  // Flushing finishes pending drawing before the pixels are read directly; the surface owns them,
  // so the conversion comes before its destruction.
  cairo_surface_flush(sheet);
  const toolkit::Image image = toolkit::fromCairo(cairo_image_surface_get_data(sheet), width, height,
                                                  cairo_image_surface_get_stride(sheet));
  cairo_surface_destroy(sheet);
  return toolkit::makeParentDirectories(out) && toolkit::writePng(out, image);
}

}  // namespace stage_sheet
