// The desktop icons of the game, drawn from its art:
//   icons_gen <output directory>
// writes icons/hicolor/<N>x<N>/apps/vortelan.png for the hicolor sizes 16 to 256,
// icons/hicolor/scalable/apps/vortelan.svg (the same vector drawing) and vortelan_icon.h,
// the 64 px picture as RGBA bytes that the game gives its window.
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/whole_file.h"
#include "icons/icon_art.h"
#include "toolkit/png_out.h"

namespace {

// Each edge gets its own render of the vector drawing, so small icons are not shrunk from a larger
// picture.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

// The frame is scaled to fill the surface exactly: at size 64 the factor is 64 / 256 = 0.25, so a
// point at (128, 128) lands on (32, 32).
toolkit::Image render(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  cairo_scale(cr, size / icons::kFrame, size / icons::kFrame);
  icons::drawIcon(cr);
  cairo_destroy(cr);
  // Drawing may still be pending inside cairo; the flush brings it into the pixel memory read
  // next.
  cairo_surface_flush(surface);
  // The pixel pointer belongs to the surface, so it is used before the surface is destroyed. The
  // stride goes along because cairo decides how many bytes a row takes.
  toolkit::Image image = toolkit::fromCairo(cairo_image_surface_get_data(surface), size, size,
                                            cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  return image;
}

// Cairo's stream callback. It may run many times for one document, so each piece goes on the end
// of the vector that `closure` points to.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> renderSvg() {
  std::vector<std::uint8_t> bytes;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(appendBytes, &bytes, icons::kFrame, icons::kFrame);
  // The SVG names its size in pixels, as icon themes expect.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  icons::drawIcon(cr);
  cairo_destroy(cr);
  // Finishing makes cairo send the rest of the document through appendBytes. The bytes are
  // complete only from here on, and the status read next covers those last writes too.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // A failed document may be partly written; empty is the failure sign main tests for.
  if (!ok) bytes.clear();
  return bytes;
}

// Spells the pixels out as decimal numbers, 16 to a line, which is four RGBA pixels. The comma
// after the last number is legal in a C++ initialiser.
std::vector<std::uint8_t> header(const toolkit::Image& image) {
  std::string text =
      "// Made by tools/icons: the game's 64 px icon, straight RGBA, rows top first.\n"
      "#pragma once\n#include <cstdint>\n\nnamespace vortelan_icon {\n\ninline constexpr int kSize = " +
      std::to_string(image.width) + ";\ninline constexpr std::uint8_t kRgba[] = {";
  for (std::size_t i = 0; i < image.rgba.size(); ++i) {
    if (i % 16 == 0) text += "\n   ";
    text += ' ';
    text += std::to_string(image.rgba[i]);
    text += ',';
  }
  text += "\n};\n\n}  // namespace vortelan_icon\n";
  return {text.begin(), text.end()};
}

}  // namespace

// Exits with 2 for wrong arguments and 1 at the first failure; files written before that stay in
// place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icons_gen OUTPUT_DIRECTORY\n");
    return 2;
  }
  const std::string out = argv[1];
  for (int size : kSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::string path = out + "/icons/hicolor/" + name + "/apps/vortelan.png";
    if (!toolkit::makeParentDirectories(path) || !toolkit::writePng(path, render(size))) return 1;
  }
  const std::vector<std::uint8_t> svg = renderSvg();
  if (svg.empty()) {
    std::fprintf(stderr, "icons_gen: cairo could not write the SVG\n");
    return 1;
  }
  if (!formats::writeFileAtomic(out + "/icons/hicolor/scalable/apps/vortelan.svg", svg)) return 1;
  if (!formats::writeFileAtomic(out + "/vortelan_icon.h", header(render(kWindowIconSize)))) return 1;
  return 0;
}
