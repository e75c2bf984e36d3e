// Camera-facing 3D sprite batches: corners are placed in the world on the CPU, so a batch
// of any mix of sizes and orientations is one draw with the camera's view and projection.
#include "engine/sprite3d.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera.h"
#include "engine/video/quad_batch.h"

namespace engine {
namespace detail {
namespace {

constexpr int kMaxQuads = 65536;
constexpr float kRadiansPerUnit = 6.28318530718f / kAngleUnitsPerTurn;

struct Batch3D : QuadBatch {
  // Reading the camera's angles costs a few trigonometric calls, too many for every
  // sprite: the orientation is read at the batch's first queueFacing after begin and
  // kept until the next begin (the batch is drawn with one camera anyway).
  bool facingKnown = false;
  glm::mat4 facing{1.0f};
};

HandleTable<Batch3D>& batches() {
  static HandleTable<Batch3D> t;
  return t;
}

// Writes a quad centred at `centre` spanning `right` (half width) and `up` (half height).
void putQuad(Batch3D& b, const glm::vec3& centre, const glm::vec3& right, const glm::vec3& up, const Rect& src,
             Argb colour) {
  if (b.count >= b.capacity) return;
  const std::uint32_t rgba = argbToRgba(colour);
  Vertex* v = &b.vertices[std::size_t(b.count) * 4];
  const glm::vec3 tl = centre - right + up, tr = centre + right + up;
  const glm::vec3 br = centre + right - up, bl = centre - right - up;
  v[0] = Vertex{tl.x, tl.y, tl.z, src.x, src.y, rgba};
  v[1] = Vertex{tr.x, tr.y, tr.z, src.x + src.w, src.y, rgba};
  v[2] = Vertex{br.x, br.y, br.z, src.x + src.w, src.y + src.h, rgba};
  v[3] = Vertex{bl.x, bl.y, bl.z, src.x, src.y + src.h, rgba};
  ++b.count;
  b.dirty = true;
}

// The orientation facing the current camera: tilt about x by minus its pitch, then turn
// about y by its heading.
glm::mat4 facingNow() {
  const Handle cam = camera::current();
  const int pitch = camera::pitch(cam), heading = camera::heading(cam);
  glm::mat4 m(1.0f);
  m = glm::rotate(m, float(heading) * kRadiansPerUnit, glm::vec3(0, 1, 0));
  m = glm::rotate(m, -float(pitch) * kRadiansPerUnit, glm::vec3(1, 0, 0));
  return m;
}

}  // namespace

void releaseAllSprites3D() { releaseAllBatches(batches()); }

}  // namespace detail

namespace sprite3d {
using detail::batches;

Handle create(int capacity) {
  if (capacity <= 0) return kNone;
  auto b = std::make_unique<detail::Batch3D>();
  if (!b->allocate(capacity, detail::kMaxQuads)) return kNone;
  return batches().add(std::move(b));
}

void setTexture(Handle batch, Handle texture) {
  if (auto* b = batches().get(batch)) b->setTexture(texture);
}

void begin(Handle batch) {
  if (auto* b = batches().get(batch)) {
    b->reset();
    b->facingKnown = false;
  }
}

void queue(Handle batch, const glm::mat4& world, float width, float height, const Rect& src, Argb colour) {
  auto* b = batches().get(batch);
  if (!b) return;
  const glm::vec3 centre(world[3]);
  const glm::vec3 right = glm::vec3(world[0]) * (width * 0.5f);
  const glm::vec3 up = glm::vec3(world[1]) * (height * 0.5f);
  detail::putQuad(*b, centre, right, up, src, colour);
}

glm::mat4 facingOrientation() { return detail::facingNow(); }

void queueFacing(Handle batch, const glm::vec3& centre, float width, float height, const Rect& src, Argb colour,
                 int angle) {
  auto* b = batches().get(batch);
  if (!b) return;
  if (!b->facingKnown) {
    b->facing = detail::facingNow();
    b->facingKnown = true;
  }
  glm::vec3 right(b->facing[0]), up(b->facing[1]);
  if (angle != 0) {
    // Rotation about the viewing axis, inside the quad's own plane.
    const float r = float(angle) * detail::kRadiansPerUnit;
    const float c = std::cos(r), s = std::sin(r);
    const glm::vec3 r2 = right * c + up * s;
    up = up * c - right * s;
    right = r2;
  }
  detail::putQuad(*b, centre, right * (width * 0.5f), up * (height * 0.5f), src, colour);
}

void end(Handle batch) {
  if (auto* b = batches().get(batch)) b->upload();
}

void render(Handle batch) {
  auto* b = batches().get(batch);
  if (!b) return;
  b->upload();
  b->record(record::Kind::Sprite3DRender, batch);
  const Handle cam = camera::current();
  b->draw(detail::Space::World3D, camera::projection(cam) * camera::view(cam));
}

int queued(Handle batch) {
  auto* b = batches().get(batch);
  return b ? b->count : 0;
}

void release(Handle batch) { detail::releaseBatch(batches(), batch); }

}  // namespace sprite3d
}  // namespace engine
