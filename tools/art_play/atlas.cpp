/*
 * Paints each frame of a layout on a canvas of its own size, then copies it to its place in the
 * texture. Run missingArt first and go on only if it returns nothing: drawAtlas looks up every
 * recipe without handling a missing one.
 */
#include "art_play/atlas.h"

namespace artplay {

std::string missingArt(const TextureLayout& layout, const ArtBook& book) {
  std::string faults;
  for (const FrameRect& f : layout.frames)
    if (book.find(f.name) == book.end()) faults += layout.file + ": " + f.name + " has no recipe\n";
  return faults;
}

toolkit::Image drawAtlas(const TextureLayout& layout, const ArtBook& book) {
  Canvas atlas(layout.width, layout.height);
  for (const FrameRect& f : layout.frames) {
    const Art& art = book.at(f.name);
    Canvas frame(f.w, f.h);
    art.paint(frame);
    blit(atlas, frame, f.x, f.y, art.mirrored);
  }
  // Cairo must finish pending drawing before its pixels are read directly.
  cairo_surface_flush(atlas.surface());
  return toolkit::fromCairo(cairo_image_surface_get_data(atlas.surface()), atlas.width(), atlas.height(),
                            cairo_image_surface_get_stride(atlas.surface()));
}

}  // namespace artplay
