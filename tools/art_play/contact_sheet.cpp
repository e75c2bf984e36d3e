/*
 * Lays enlarged frames out in labelled rows, splits the rows into pages and writes each page as a
 * PNG. The layout pass works in one long column of coordinates that runs on across pages; every
 * page remembers where it starts in that column, and writePage subtracts this start to get
 * positions on its own canvas. Frames are painted afresh from their recipes, not cut from the
 * finished texture, and art.mirrored is not applied here, unlike in drawAtlas.
 */
#include "art_play/contact_sheet.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "toolkit/png_out.h"

namespace artplay {
namespace {

constexpr int kSheetWidth = 1000;
constexpr int kPageHeight = 1000;  // longer sheets are split into pages
constexpr int kLabel = 14;
constexpr int kGap = 6;

// The longer side decides, so an 8 x 40 frame is enlarged 4 times to 32 x 160. Up to 100 texels a
// side the result stays within 240 pixels; larger frames keep their own size.
int zoomFor(const FrameRect& f) {
  const int side = std::max(f.w, f.h);
  if (side <= 16) return 6;
  if (side <= 40) return 4;
  if (side <= 80) return 3;
  if (side <= 100) return 2;
  return 1;
}

// The gradient spans this cell alone, so every cell shows the full range whatever its place on the
// page. Additive frames get a dark ground because light added to a bright sky would hardly show.
void paintBackdrop(cairo_t* cr, double x, double y, double w, double h, Seen seen) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  if (seen == Seen::Additive) {
    cairo_pattern_add_color_stop_rgb(g, 0, 0.05, 0.07, 0.14);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.10, 0.14, 0.26);
  } else {
    const Rgb top = palette::skyDeep, bottom = palette::skyLight;
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    // The last quarter turns from sky to sand: in a cell 100 pixels high, that is from 75 down.
    cairo_pattern_add_color_stop_rgb(g, 0.75, bottom.r, bottom.g, bottom.b);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::sand.r, palette::sand.g, palette::sand.b);
  }
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The frame as it reaches the screen: alpha-tested frames lose their soft edge.
void applySeen(Canvas& frame, Seen seen) {
  if (seen != Seen::AlphaTest) return;
  cairo_surface_flush(frame.surface());
  unsigned char* data = cairo_image_surface_get_data(frame.surface());
  const int stride = cairo_image_surface_get_stride(frame.surface());
  for (int y = 0; y < frame.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < frame.width(); ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // Below half alpha the pixel vanishes, and the rest become fully opaque. This also keeps the
      // division by a below from ever meeting zero.
      if (a < 128) {
        row[x] = 0;
        continue;
      }
      // Cairo stores colour multiplied by alpha, so it is divided out before alpha is raised to
      // 255, or edges would darken. A stored 100 at alpha 200 becomes (25500 + 100) / 200 = 128; a
      // / 2 rounds to nearest.
      auto un = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
      row[x] = 0xFF000000u | (un(16) << 16) | (un(8) << 8) | un(0);
    }
  }
  // Tells cairo that the pixels changed behind its back, before the surface is used as a source.
  cairo_surface_mark_dirty(frame.surface());
}

// Writes one page holding `cells` (their y measured from `top`).
struct Cell {
  // Points into the layout's frame list, which must stay unchanged until the pages are drawn.
  const FrameRect* frame;
  int x, y, zoom;
};

bool writePage(const std::string& path, const std::vector<Cell>& cells, int top, int height, const ArtBook& book) {
  Canvas sheet(kSheetWidth, height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 10);
  for (const Cell& c : cells) {
    const FrameRect& f = *c.frame;
    const Art& art = book.at(f.name);
    Canvas frame(f.w, f.h);
    art.paint(frame);
    applySeen(frame, art.seen);
    const int y = c.y - top;
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_move_to(cr, c.x, y + 10);
    // Narrow cells have no room for the name: a frame 8 wide at zoom 6 takes 48 pixels and shows
    // just its number.
    const std::string label = f.w * c.zoom < 60 ? std::to_string(f.index) : f.name;
    cairo_show_text(cr, label.c_str());
    const double cellTop = y + kLabel;
    paintBackdrop(cr, c.x, cellTop, f.w * c.zoom, f.h * c.zoom, art.seen);
    cairo_save(cr);
    cairo_translate(cr, c.x, cellTop);
    cairo_scale(cr, c.zoom, c.zoom);
    cairo_set_source_surface(cr, frame.surface(), 0, 0);
    // Keeps enlarged texels as hard squares instead of blurring them together.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (art.seen == Seen::Additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_flush(sheet.surface());
  toolkit::Image image = toolkit::fromCairo(cairo_image_surface_get_data(sheet.surface()), sheet.width(), sheet.height(),
                                            cairo_image_surface_get_stride(sheet.surface()));
  return toolkit::writePng(path, image);
}

}  // namespace

bool writeContactSheet(const std::string& directory, const TextureLayout& layout, const ArtBook& book) {
  // Lay the cells out in rows, rows onto pages, then draw each page.
  std::vector<std::vector<Cell>> pages(1);
  std::vector<int> pageTop = {0}, pageHeight;
  int x = kGap, y = kGap, rowHeight = 0;
  std::vector<Cell> row;
  auto closeRow = [&] {
    if (row.empty()) return;
    // A row is never split. One taller than a page still goes onto an empty page, which then grows
    // to fit it.
    if (y + rowHeight - pageTop.back() > kPageHeight && !pages.back().empty()) {
      pageHeight.push_back(y - pageTop.back());
      // Starting one gap above the row gives the new page the same top margin as the first.
      pageTop.push_back(y - kGap);
      pages.emplace_back();
    }
    for (const Cell& c : row) pages.back().push_back(c);
    row.clear();
    x = kGap;
    y += rowHeight + kGap;
    rowHeight = 0;
  };
  for (const FrameRect& f : layout.frames) {
    const int z = zoomFor(f);
    // The minimum of 24 leaves space for the number above a tiny frame.
    const int w = std::max(f.w * z, 24), h = f.h * z + kLabel;
    if (x + w + kGap > kSheetWidth) closeRow();
    row.push_back({&f, x, y, z});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  closeRow();
  pageHeight.push_back(y - pageTop.back());
  const std::string stem = directory + "/" + std::filesystem::path(layout.file).stem().string() + "_frames";
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string path = pages.size() == 1 ? stem + ".png" : stem + "_" + std::to_string(p + 1) + ".png";
    // Stops at the first failure; pages written before it stay on disk.
    if (!writePage(path, pages[p], pageTop[p], pageHeight[p], book)) return false;
  }
  return true;
}

}  // namespace artplay
