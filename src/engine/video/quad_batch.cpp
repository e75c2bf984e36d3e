// The buffer, texture, upload and draw of the quad batches of every video family.
#include "engine/video/quad_batch.h"

#include <algorithm>

#include "engine/video/record_hooks.h"
#include "engine/texture.h"
#include "engine/video/video_families.h"

namespace engine::detail {

// Keeps a batch's quads in CPU memory, copies them to a backend buffer when they have changed, and
// draws them with one call. A frame runs from reset through the family's queueing to upload, then
// record and draw. Those last two use the count last uploaded, so quads queued after an upload
// stay out until the next one.
bool QuadBatch::allocate(int wanted, int maxQuads) {
  capacity = std::min(wanted, maxQuads);
  buffer = renderer().createQuadBuffer(capacity);
  if (buffer == 0) return false;
  vertices.resize(std::size_t(capacity) * 4);
  return true;
}

void QuadBatch::destroy() {
  renderer().destroyBuffer(buffer);
  texture::release(texture);
}

void QuadBatch::setTexture(Handle picture) {
  if (texture == picture) return;
  texture::addRef(picture);
  texture::release(texture);
  // addRef does nothing for an unknown handle, so kNone is stored and destroy later releases no
  // reference that was never taken.
  texture = textureInfo(picture).id ? picture : kNone;
}

void QuadBatch::reset() {
  count = 0;
  dirty = true;
  recorded.clear();
}

void QuadBatch::upload() {
  if (!dirty) return;
  if (count > 0) renderer().uploadQuads(buffer, vertices.data(), count);
  // Set even when nothing was sent: an emptied batch gets 0 here, and draw then skips the old
  // buffer contents.
  uploaded = count;
  dirty = false;
}

void QuadBatch::record(record::Kind kind, Handle handle) const {
  if (auto* call = record::detail::add(kind)) {
    call->handle = handle;
    call->texture = texture;
    call->count = uploaded;
    call->quads = recorded;
  }
}

void QuadBatch::draw(Space space, const glm::mat4& viewProjection) const {
  // A batch whose picture is missing draws nothing, like every missing image.
  if (uploaded == 0 || texture == kNone) return;
  const TextureInfo info = textureInfo(texture);
  DrawParams params;
  params.space = space;
  params.texture = info.id;
  params.texelW = float(info.width);
  params.texelH = float(info.height);
  params.linear = renderState().linear2D;
  params.viewProjection = viewProjection;
  record::detail::countDraw();
  renderer().drawQuads(buffer, uploaded, renderState(), params);
}

}  // namespace engine::detail
