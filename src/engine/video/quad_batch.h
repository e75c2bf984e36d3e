#pragma once
// The storage every quad batch shares (2D sprites, 3D sprites, font sprites): vertices
// made once at creation, a backend quad buffer, the texture it holds a reference on,
// and the quads kept while recording. Each family builds its own corners; this piece
// owns the buffer and texture lifecycle, the upload and the one draw call.
// Engine-internal.
#include <vector>

#include "engine/core/handle_table.h"
#include "engine/recorder.h"
#include "engine/video/renderer.h"
#include "engine/types.h"

namespace engine::detail {

struct QuadBatch {
  int capacity = 0;
  Handle texture = kNone;
  unsigned buffer = 0;
  std::vector<Vertex> vertices;  // capacity * 4, made once
  int count = 0;
  int uploaded = 0;
  bool dirty = false;
  std::vector<record::Quad> recorded;  // only while recording

  // Makes room for `capacity` quads (clamped to `maxQuads`) and its backend buffer;
  // false when the backend has no buffer to give.
  bool allocate(int capacity, int maxQuads);
  // Gives the buffer back and drops the texture reference.
  void destroy();
  // Holds a reference on `texture`; a handle that names no texture leaves the batch
  // without one (it then draws nothing).
  void setTexture(Handle texture);
  // Empties the batch for a new frame.
  void reset();
  // Moves the queued quads to the backend when they changed since the last upload.
  void upload();
  // Reports the render to the recorder while recording.
  void record(record::Kind kind, Handle handle) const;
  // One draw of the uploaded quads; nothing when empty or without a texture.
  void draw(Space space, const glm::mat4& viewProjection = glm::mat4(1.0f)) const;
};

// Releases every batch of a table (at shutdown).
template <typename T>
void releaseAllBatches(HandleTable<T>& table) {
  table.forEach([](Handle, T& b) { b.destroy(); });
  table.clear();
}

// Releases one batch; a handle that names nothing is ignored.
template <typename T>
void releaseBatch(HandleTable<T>& table, Handle handle) {
  auto b = table.take(handle);
  if (b) b->destroy();
}

}  // namespace engine::detail
