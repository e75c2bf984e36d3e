// 2D sprite batches: quads are built on the CPU into storage made once at creation,
// moved to the backend by upload and drawn by one call per render.
#include "engine/sprite.h"

#include <algorithm>

#include "engine/handle_table.h"
#include "engine/null/record_hooks.h"
#include "engine/texture.h"
#include "engine/video_families.h"

namespace engine {
namespace detail {
namespace {

// create cuts larger requests to this: 40,000 quads become 32,768, which is 131,072 vertices.
constexpr int kMaxQuads = 32768;

struct Batch {
  int capacity = 0;
  Handle texture = kNone;
  unsigned buffer = 0;
  std::vector<Vertex> vertices;  // capacity * 4, made once
  // Quads in vertices now; uploaded is how many the backend buffer holds, and dirty says the two
  // may differ.
  int count = 0;
  int uploaded = 0;
  bool dirty = false;
  std::vector<record::Quad> recorded;  // only while recording
};

HandleTable<Batch>& batches() {
  static HandleTable<Batch> t;
  return t;
}

// Batch has no destructor, so this must run before a batch is dropped, or its buffer and texture
// reference are lost.
void destroy(Batch& b) {
  renderer().destroyBuffer(b.buffer);
  texture::release(b.texture);
}

}  // namespace

void releaseAllSprites() {
  // destroy leaves the entries in the table, so the clear has to follow.
  batches().forEach([](Handle, Batch& b) { destroy(b); });
  batches().clear();
}

}  // namespace detail

namespace sprite {
using detail::batches;

Handle create(int capacity) {
  if (capacity <= 0) return kNone;
  auto b = std::make_unique<detail::Batch>();
  b->capacity = std::min(capacity, detail::kMaxQuads);
  b->buffer = detail::renderer().createQuadBuffer(b->capacity);
  // No buffer means no batch: the half-made one is freed here by its unique_ptr.
  if (b->buffer == 0) return kNone;
  b->vertices.resize(std::size_t(b->capacity) * 4);
  return batches().add(std::move(b));
}

void setTexture(Handle batch, Handle texture) {
  auto* b = batches().get(batch);
  // Setting the same texture again leaves its reference count alone.
  if (!b || b->texture == texture) return;
  texture::addRef(texture);
  texture::release(b->texture);
  b->texture = detail::textureInfo(texture).id ? texture : kNone;
}

void reset(Handle batch) {
  if (auto* b = batches().get(batch)) {
    b->count = 0;
    // Needed even with nothing queued afterwards: upload then sets uploaded to 0. Without it
    // render would draw the previous quads again.
    b->dirty = true;
    b->recorded.clear();
  }
}

void queue(Handle batch, const Rect& dst, float depth, const Rect& src, Argb colour, int angle) {
  auto* b = batches().get(batch);
  if (!b || b->count >= b->capacity) return;
  // Four vertices per quad: with count at 2, the new quad fills vertices 8 to 11.
  detail::buildQuad2D(&b->vertices[std::size_t(b->count) * 4], dst, depth, src, colour, angle);
  ++b->count;
  b->dirty = true;
  // Quads queued before recording was switched on are absent from the recorded list.
  if (record::recording()) b->recorded.push_back(record::Quad{dst, depth, src, colour, angle});
}

int queued(Handle batch) {
  auto* b = batches().get(batch);
  return b ? b->count : 0;
}

void upload(Handle batch) {
  auto* b = batches().get(batch);
  if (!b || !b->dirty) return;
  // An empty batch skips the transfer but still updates uploaded and dirty below.
  if (b->count > 0) detail::renderer().uploadQuads(b->buffer, b->vertices.data(), b->count);
  b->uploaded = b->count;
  b->dirty = false;
}

void render(Handle batch) {
  auto* b = batches().get(batch);
  if (!b) return;
  // Does nothing if the caller has already uploaded, so rendering twice sends the quads once.
  upload(batch);
  // Recorded before the early return below, so a batch that draws nothing still shows up in the
  // calls.
  if (auto* call = record::detail::add(record::Kind::SpriteRender)) {
    call->handle = batch;
    call->texture = b->texture;
    call->count = b->uploaded;
    call->quads = b->recorded;
  }
  // A batch whose picture is missing draws nothing, like every missing image.
  if (b->uploaded == 0 || b->texture == kNone) return;
  const detail::TextureInfo info = detail::textureInfo(b->texture);
  detail::DrawParams params;
  params.space = detail::Space::Screen2D;
  params.texture = info.id;
  params.texelW = float(info.width);
  params.texelH = float(info.height);
  params.linear = detail::renderState().linear2D;
  // Counted only past that return: empty batches and missing pictures are not draw submissions.
  record::detail::countDraw();
  detail::renderer().drawQuads(b->buffer, b->uploaded, detail::renderState(), params);
}

void release(Handle batch) {
  // take hands over ownership, so the batch's memory goes when b leaves scope, after destroy has
  // freed its resources.
  auto b = batches().take(batch);
  if (b) detail::destroy(*b);
}

void drawQuad(Handle texture, const Rect& dst, float depth, const Rect& src, Argb colour, int angle) {
  // Unlike render, a missing picture returns before anything is recorded.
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
