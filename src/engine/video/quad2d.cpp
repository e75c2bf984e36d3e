// Building and drawing quads on the virtual screen.
#include <cmath>

#include "engine/video/record_hooks.h"
#include "engine/video/video_families.h"

namespace engine::detail {

// Turns a rectangle into four vertices carrying depth, colour and texel coordinates, and sends
// finished quads to the backend straight from memory. The caller owns the array, which needs room
// for four vertices per quad. Drawing uses the render state as it stands at the call.
void buildQuad2D(Vertex* out, const Rect& dst, float depth, const Rect& src, Argb colour, int angle) {
  const std::uint32_t rgba = argbToRgba(colour);
  // Corners in order top left, top right, bottom right, bottom left.
  const float dx[4] = {0, dst.w, dst.w, 0};
  const float dy[4] = {0, 0, dst.h, dst.h};
  const float u[4] = {src.x, src.x + src.w, src.x + src.w, src.x};
  const float v[4] = {src.y, src.y, src.y + src.h, src.y + src.h};
  if (angle == 0) {
    for (int i = 0; i < 4; ++i) out[i] = Vertex{dst.x + dx[i], dst.y + dy[i], depth, u[i], v[i], rgba};
    return;
  }
  const float radians = float(angle) * (6.28318530718f / kAngleUnitsPerTurn);
  const float c = std::cos(radians), s = std::sin(radians);
  const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
  for (int i = 0; i < 4; ++i) {
    const float px = dx[i] - dst.w * 0.5f, py = dy[i] - dst.h * 0.5f;
    // The offset from the centre is rotated, so the centre stays put. With a quarter turn (c = 0,
    // s = 1), the top left corner of a 20 by 10 quad goes from (-10, -5) to (5, -10), clockwise on
    // screen.
    out[i] = Vertex{cx + px * c - py * s, cy + px * s + py * c, depth, u[i], v[i], rgba};
  }
}

void drawImmediate2D(const Vertex* vertices, int quads, Handle texture) {
  if (quads <= 0) return;
  const TextureInfo info = textureInfo(texture);
  DrawParams params;
  params.space = Space::Screen2D;
  params.texture = info.id;
  params.texelW = float(info.width);
  params.texelH = float(info.height);
  params.linear = renderState().linear2D;
  record::detail::countDraw();
  renderer().drawImmediate(vertices, quads, renderState(), params);
}

}  // namespace engine::detail
