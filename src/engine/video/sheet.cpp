// Sheets: whole pictures placed in real pixels of the 640x480 back buffer.
#include "engine/sheet.h"

#include <cmath>

#include "engine/core/handle_table.h"
#include "engine/video/record_hooks.h"
#include "engine/texture.h"
#include "engine/video/video_families.h"

namespace engine {
namespace detail {
namespace {

// Draws a whole picture as one quad whose position, scale and pivot are given in back-buffer
// pixels. Each sheet owns one texture reference, taken when it is created and given back when it
// is released. Drawing works out the turned corners in pixels, converts them to the virtual screen
// that 2D drawing expects, records the call and submits the quad at once.
struct Sheet {
  Handle texture = kNone;
};

HandleTable<Sheet>& sheets() {
  static HandleTable<Sheet> t;
  return t;
}

}  // namespace

void releaseAllSheets() {
  sheets().forEach([](Handle, Sheet& s) { texture::release(s.texture); });
  sheets().clear();
}

}  // namespace detail

namespace sheet {
using detail::sheets;

Handle createFromFile(const std::string& path) {
  const Handle texture = texture::createFromFile(path);
  if (texture == kNone) return kNone;
  // The new texture's first reference passes to the sheet, so no addRef is needed.
  return sheets().add(std::make_unique<detail::Sheet>(detail::Sheet{texture}));
}

int width(Handle sheet) {
  auto* s = sheets().get(sheet);
  return s ? texture::width(s->texture) : 0;
}

int height(Handle sheet) {
  auto* s = sheets().get(sheet);
  return s ? texture::height(s->texture) : 0;
}

void draw(Handle sheet, float x, float y, float scale, float pivotX, float pivotY, int angle, Argb colour) {
  auto* s = sheets().get(sheet);
  if (!s) return;
  const float w = float(texture::width(s->texture)), h = float(texture::height(s->texture));
  const float radians = float(angle) * (6.28318530718f / kAngleUnitsPerTurn);
  const float c = std::cos(radians), sn = std::sin(radians);
  const std::uint32_t rgba = detail::argbToRgba(colour);
  const float cornerX[4] = {x, x + w, x + w, x};
  const float cornerY[4] = {y, y, y + h, y + h};
  const float u[4] = {0, w, w, 0};
  const float v[4] = {0, 0, h, h};
  // At a scale of 2, back-buffer pixel 320 becomes virtual position 160.
  const float toVirtualX = 1.0f / detail::virtualScaleX(), toVirtualY = 1.0f / detail::virtualScaleY();
  detail::Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    // Scale about the pivot, then turn about it (clockwise on screen for positive angles).
    const float dx = (cornerX[i] - pivotX) * scale, dy = (cornerY[i] - pivotY) * scale;
    // With pivot (100, 100), scale 2 and a quarter turn, the corner (110, 100) has the scaled
    // offset (20, 0) and lands at (100, 120).
    const float px = pivotX + dx * c - dy * sn, py = pivotY + dx * sn + dy * c;
    quad[i] = detail::Vertex{px * toVirtualX, py * toVirtualY, 32767.0f, u[i], v[i], rgba};
  }
  if (auto* call = record::detail::add(record::Kind::SheetDraw)) {
    call->handle = sheet;
    call->texture = s->texture;
    call->colour = colour;
    // The recorded rectangle is scaled about the pivot but not turned, and stays in back-buffer
    // pixels; the angle is recorded beside it.
    const Rect dst{pivotX + (x - pivotX) * scale, pivotY + (y - pivotY) * scale, w * scale, h * scale};
    call->quads.push_back(record::Quad{dst, 32767.0f, Rect{0, 0, w, h}, colour, angle});
  }
  detail::drawImmediate2D(quad, 1, s->texture);
}

void release(Handle sheet) {
  auto s = sheets().take(sheet);
  // take removes the handle first, so releasing the same sheet twice drops the reference only
  // once.
  if (s) texture::release(s->texture);
}

}  // namespace sheet
}  // namespace engine
