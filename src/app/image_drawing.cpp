/*
 * Turns an image table index into a source and a destination rectangle, then queues them in a
 * sprite batch or draws the quad at once. Each draw function looks the region up anew and returns
 * early when the entry is empty or, like placeholder entry 0, has no texture.
 */
#include "app/image_drawing.h"

#include "app/image_table.h"
#include "engine/sprite.h"

namespace {

engine::Rect source(const ImageRegion& r) { return engine::Rect{r.srcX, r.srcY, r.srcW, r.srcH}; }

// The centre offset scales with the size, so the centre stays on (x, y) at any scale. A 320x128
// region centred at (160, 64), drawn at (160, 120) at half scale, starts at (80, 88) and measures
// 160x64.
engine::Rect destination(const ImageRegion& r, float x, float y, float scaleX, float scaleY) {
  return engine::Rect{x - scaleX * r.centreX, y - scaleY * r.centreY, scaleX * r.srcW, scaleY * r.srcH};
}

}  // namespace

void drawRegion(engine::Handle batch, int index, float x, float y, engine::Argb colour) {
  const ImageRegion* r = imageTable().region(index);
  if (!r || r->texture == engine::kNone) return;
  engine::sprite::queue(batch, destination(*r, x, y, 1.0f, 1.0f), kImageDepth, source(*r), colour, 0);
}

void drawRegionScaled(engine::Handle batch, int index, float x, float y, float scale, engine::Argb colour, int angle) {
  const ImageRegion* r = imageTable().region(index);
  if (!r || r->texture == engine::kNone) return;
  engine::sprite::queue(batch, destination(*r, x, y, scale, scale), kImageDepth, source(*r), colour, angle);
}

void drawImage(int index, float x, float y, engine::Argb colour) {
  const ImageRegion* r = imageTable().region(index);
  if (!r || r->texture == engine::kNone) return;
  engine::sprite::drawQuad(r->texture, destination(*r, x, y, 1.0f, 1.0f), kImageDepth, source(*r), colour, 0);
}

void drawImageScaled(int index, float x, float y, float scaleX, float scaleY, int angle, engine::Argb colour) {
  const ImageRegion* r = imageTable().region(index);
  if (!r || r->texture == engine::kNone) return;
  engine::sprite::drawQuad(r->texture, destination(*r, x, y, scaleX, scaleY), kImageDepth, source(*r), colour, angle);
}
