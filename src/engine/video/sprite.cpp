// 2D sprite batches: quads are built on the CPU into storage made once at creation,
// moved to the backend by upload and drawn by one call per render.
#include "engine/sprite.h"

#include "engine/video/record_hooks.h"
#include "engine/video/quad_batch.h"
#include "engine/video/video_families.h"

namespace engine {
namespace detail {
namespace {

// Offers 2D quad batches by handle. After create, a frame calls reset, queues its quads and
// renders; an explicit upload is optional, since render uploads whatever has changed. drawQuad
// goes round the batches and submits a single quad at once. Calls on an unknown handle do nothing
// or return zero.
constexpr int kMaxQuads = 32768;

HandleTable<QuadBatch>& batches() {
  static HandleTable<QuadBatch> t;
  return t;
}

}  // namespace

void releaseAllSprites() { releaseAllBatches(batches()); }

}  // namespace detail

namespace sprite {
using detail::batches;

Handle create(int capacity) {
  if (capacity <= 0) return kNone;
  auto b = std::make_unique<detail::QuadBatch>();
  if (!b->allocate(capacity, detail::kMaxQuads)) return kNone;
  return batches().add(std::move(b));
}

void setTexture(Handle batch, Handle texture) {
  if (auto* b = batches().get(batch)) b->setTexture(texture);
}

void reset(Handle batch) {
  if (auto* b = batches().get(batch)) b->reset();
}

void queue(Handle batch, const Rect& dst, float depth, const Rect& src, Argb colour, int angle) {
  auto* b = batches().get(batch);
  // A full batch drops further quads silently: with a capacity of 100, the 101st call changes
  // nothing.
  if (!b || b->count >= b->capacity) return;
  // Each quad takes four vertices, so with two already queued the next starts at index 8.
  detail::buildQuad2D(&b->vertices[std::size_t(b->count) * 4], dst, depth, src, colour, angle);
  ++b->count;
  b->dirty = true;
  // Quads queued before recording was switched on are missing from this list, though they are
  // still drawn and counted.
  if (record::recording()) b->recorded.push_back(record::Quad{dst, depth, src, colour, angle});
}

int queued(Handle batch) {
  auto* b = batches().get(batch);
  return b ? b->count : 0;
}

void upload(Handle batch) {
  if (auto* b = batches().get(batch)) b->upload();
}

void render(Handle batch) {
  auto* b = batches().get(batch);
  if (!b) return;
  // Comes first because record and draw both read the uploaded count.
  b->upload();
  b->record(record::Kind::SpriteRender, batch);
  b->draw(detail::Space::Screen2D);
}

void release(Handle batch) { detail::releaseBatch(batches(), batch); }

void drawQuad(Handle texture, const Rect& dst, float depth, const Rect& src, Argb colour, int angle) {
  // Id 0 would be drawn as a plain untextured quad, so a missing picture stops here.
  if (detail::textureInfo(texture).id == 0) return;
  detail::Vertex quad[4];
  detail::buildQuad2D(quad, dst, depth, src, colour, angle);
  if (auto* call = record::detail::add(record::Kind::ImmediateQuad)) {
    call->texture = texture;
    call->quads.push_back(record::Quad{dst, depth, src, colour, angle});
  }
  detail::drawImmediate2D(quad, 1, texture);
}

}  // namespace sprite
}  // namespace engine
