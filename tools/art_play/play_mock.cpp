/*
 * Builds two 640 x 480 scenes from freshly painted sprites and writes each as a PNG. A scene is
 * stacked in call order: sky and land gradients, then the ground objects row by row, then the
 * characters, so a later sprite covers an earlier one. Each sprite is painted at its frame's own
 * size, has its alpha hardened if its kind asks for it, and is then scaled onto the screen. The
 * day and night scenes differ only in their gradient colours.
 */
#include "art_play/play_mock.h"

#include <cstdint>

#include "toolkit/png_out.h"

namespace artplay {
namespace {

// Paints `name` with its centre (or, with `foot`, its bottom edge) at (x, y), `size`
// pixels tall on screen, alpha-tested or added as the game does.
void place(cairo_t* cr, const TextureLayout& layout, int index, const ArtBook& book, const std::string& name, double x,
           double y, double size, bool foot = false) {
  // An index without a frame in the layout is skipped silently; the rest of the scene is still
  // drawn.
  const FrameRect* f = findFrame(layout, index);
  if (!f) return;
  const Art& art = book.at(name);
  Canvas frame(f->w, f->h);
  art.paint(frame);
  // Cairo must finish pending drawing before the pixels are read or changed directly.
  cairo_surface_flush(frame.surface());
  unsigned char* data = cairo_image_surface_get_data(frame.surface());
  const int stride = cairo_image_surface_get_stride(frame.surface());
  if (art.seen == Seen::AlphaTest) {
    for (int j = 0; j < f->h; ++j) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
      for (int i = 0; i < f->w; ++i) {
        const std::uint32_t p = row[i], a = p >> 24;
        // A hard cut at half alpha: anything below 128 vanishes and the rest becomes fully opaque,
        // so no soft edges survive.
        if (a < 128) {
          row[i] = 0;
          continue;
        }
        // Cairo stores colour multiplied by alpha, so it is divided back out before alpha becomes
        // 255. Adding a / 2 rounds to nearest: alpha 128 with channel 64 gives (16320 + 64) / 128
        // = 128. The cut above keeps a from being zero.
        auto un = [&](int s) { return std::min<std::uint32_t>(255, (((p >> s) & 0xFF) * 255 + a / 2) / a); };
        row[i] = 0xFF000000u | (un(16) << 16) | (un(8) << 8) | un(0);
      }
    }
    // Tells cairo that the pixels changed behind its back, before the surface is used as a source.
    cairo_surface_mark_dirty(frame.surface());
  }
  // One factor serves both axes, so the width follows the height: a frame 64 tall shown at size 40
  // uses k = 0.625.
  const double k = size / f->h;
  cairo_save(cr);
  cairo_translate(cr, x - f->w * k / 2, foot ? y - f->h * k : y - f->h * k / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, frame.surface(), 0, 0);
  // The filter belongs to the current source pattern, so it has to be set after the source
  // surface.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // The save and restore around this keep the additive operator from reaching the next sprite.
  if (art.seen == Seen::Additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

namespace {

bool writeMock(const std::string& path, bool night, const TextureLayout& chr, const TextureLayout& obj, const ArtBook& book) {
  Canvas screen(640, 480);
  cairo_t* cr = screen.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 230);
  const Rgb top = night ? hex(0x070b18) : palette::skyDeep, horizon = night ? palette::skyDeep : palette::skyLight;
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, horizon.r, horizon.g, horizon.b);
  cairo_rectangle(cr, 0, 0, 640, 230);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  // The context holds its own reference to its source, so ours can be released here.
  cairo_pattern_destroy(sky);
  cairo_pattern_t* land = cairo_pattern_create_linear(0, 230, 0, 480);
  const Rgb landFar = night ? hex(0x14244a) : hex(0x6b8c73), landNear = night ? hex(0x0c1630) : palette::grass;
  cairo_pattern_add_color_stop_rgb(land, 0, landFar.r, landFar.g, landFar.b);
  cairo_pattern_add_color_stop_rgb(land, 1, landNear.r, landNear.g, landNear.b);
  cairo_rectangle(cr, 0, 230, 640, 250);
  cairo_set_source(cr, land);
  cairo_fill(cr);
  cairo_pattern_destroy(land);
  // Ground objects in rows, smaller with distance.
  const int far[] = {18, 25, 19, 22, 20, 21, 23};
  // y is the bottom edge of the whole row; x runs from 60 to 570. Object 25 is drawn 150 tall, the
  // others 100.
  for (int i = 0; i < 7; ++i) place(cr, obj, far[i], book, "obj " + std::to_string(far[i]), 60 + i * 85, 250, far[i] == 25 ? 150 : 100, true);
  const int mid[] = {0, 12, 1, 10, 15, 4, 3, 13, 8};
  for (int i = 0; i < 9; ++i) place(cr, obj, mid[i], book, "obj " + std::to_string(mid[i]), 30 + i * 72, 320, 40, true);
  const int near[] = {5, 14, 6, 17, 7};
  for (int i = 0; i < 5; ++i) place(cr, obj, near[i], book, "obj " + std::to_string(near[i]), 70 + i * 130, 440, 70, true);
  // Enemies at several distances, shots and an explosion.
  place(cr, chr, 106, book, "chr 106", 470, 110, 110);
  place(cr, chr, 50, book, "chr 50", 140, 90, 40);
  place(cr, chr, 60, book, "chr 60", 220, 140, 30);
  place(cr, chr, 76, book, "chr 76", 320, 70, 24);
  place(cr, chr, 10, book, "chr 10", 90, 170, 26);
  place(cr, chr, 14, book, "chr 14", 560, 200, 22);
  place(cr, chr, 18, book, "chr 18", 380, 180, 20);
  place(cr, chr, 80, book, "chr 80", 600, 60, 50);
  place(cr, chr, 38, book, "chr 38", 250, 200, 40);
  place(cr, chr, 101, book, "chr 101", 300, 260, 14);
  place(cr, chr, 102, book, "chr 102", 340, 290, 16);
  place(cr, chr, 33, book, "chr 33", 180, 270, 14);
  place(cr, chr, 26, book, "chr 26", 150, 280, 16);
  place(cr, chr, 31, book, "chr 31", 300, 330, 16);
  place(cr, chr, 31, book, "chr 31", 350, 330, 16);
  place(cr, chr, 32, book, "chr 32", 410, 320, 22);
  place(cr, chr, 108, book, "chr 108", 424, 336, 12);
  // The layout index and the book name are separate lookups, so frame 4 can show art stored under
  // a different name.
  place(cr, chr, 4, book, "chr tovali 4", 320, 380, 80);
  cairo_surface_flush(screen.surface());
  toolkit::Image image = toolkit::fromCairo(cairo_image_surface_get_data(screen.surface()), 640, 480,
                                            cairo_image_surface_get_stride(screen.surface()));
  return toolkit::writePng(path, image);
}

}  // namespace

// If the day picture fails, the night one is not attempted and the result is false.
bool writePlayMock(const std::string& directory, const TextureLayout& chr, const TextureLayout& obj, const ArtBook& book) {
  return writeMock(directory + "/play_mock.png", false, chr, obj, book) &&
         writeMock(directory + "/play_mock_night.png", true, chr, obj, book);
}

}  // namespace artplay
