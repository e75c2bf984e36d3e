// Models: parsed on whichever thread asks (the stage preloader uses the worker), made
// into GPU meshes and textures at their first render, on the game thread.
#include "engine/model.h"

#include <mutex>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log.h"
#include "engine/camera.h"
#include "engine/file.h"
#include "engine/core/handle_table.h"
#include "engine/video/model_loader.h"
#include "engine/video/record_hooks.h"
#include "engine/texture.h"

namespace engine {
namespace detail {
namespace {

struct GpuMesh {
  unsigned mesh = 0;
  // Borrowed from Model::textures, which several meshes may share; destroy releases it there and
  // not here.
  Handle texture = kNone;
  glm::vec4 colour{1.0f};
};

struct Model {
  ModelData data;  // emptied once uploaded
  std::vector<GpuMesh> gpu;
  std::vector<Handle> textures;
  bool uploaded = false;
  // Kept apart from `data`, which upload empties, so that meshCount answers the same before and
  // after the first render.
  int meshes = 0;
  glm::vec3 position{0.0f}, scale{1.0f};
  glm::mat4 rotation{1.0f};
  // What render draws with. Only updateTransform and resetTransform change it; the setters and
  // turn touch just its ingredients.
  glm::mat4 world{1.0f};
};

// The table is shared with the worker thread: every access holds the lock.
std::mutex& tableMutex() {
  static std::mutex m;
  return m;
}
HandleTable<Model>& models() {
  static HandleTable<Model> t;
  return t;
}

// Runs once for a model, under render's lock: the flag is set whatever the calls below return, so
// a texture or mesh that fails is not tried again. Textures go first because the meshes look up
// their handles by index.
void upload(Model& m) {
  m.uploaded = true;
  for (const Pixels& p : m.data.textures) m.textures.push_back(texture::createFromPixels(p.width, p.height, p.rgba.data()));
  for (const MeshData& md : m.data.meshes) {
    GpuMesh g;
    g.mesh = renderer().createMesh(md.vertices.data(), int(md.vertices.size()), md.indices.data(), int(md.indices.size()));
    // An index of -1 leaves the texture at kNone, and the mesh is still drawn.
    if (md.textureIndex >= 0 && std::size_t(md.textureIndex) < m.textures.size()) g.texture = m.textures[std::size_t(md.textureIndex)];
    g.colour = md.colour;
    m.gpu.push_back(g);
  }
  m.data = ModelData{};
}

void destroy(Model& m) {
  for (const GpuMesh& g : m.gpu) renderer().destroyBuffer(g.mesh);
  for (Handle t : m.textures) texture::release(t);
}

}  // namespace

void releaseAllModels() {
  std::lock_guard lock(tableMutex());
  // Model has no destructor that frees GPU objects, so they must be destroyed before the table is
  // cleared.
  models().forEach([](Handle, Model& m) { destroy(m); });
  models().clear();
}

}  // namespace detail

namespace model {
using detail::models;
using detail::tableMutex;

// Loading and parsing run without the lock, so a long parse on the worker does not hold up a
// render; only adding the finished model takes it. No renderer call is made here. A texture that
// cannot be loaded is logged and leaves its meshes untextured, but the model is still created.
Handle createFromFile(const std::string& path) {
  auto m = std::make_unique<detail::Model>();
  {
    file::Blob blob = file::load(path);
    if (!blob) {
      log("model: cannot find %s", path.c_str());
      return kNone;
    }
    const auto loadTexture = [&path](const std::string& written, detail::Pixels& out) {
      const std::string resolved = detail::resolveTexturePath(path, written);
      if (detail::loadImage(resolved, out)) return true;
      log("model: %s names the texture %s, which cannot be loaded", path.c_str(), resolved.c_str());
      return false;
    };
    std::string why;
    if (!detail::parseXModel(blob.data(), blob.size(), loadTexture, m->data, &why)) {
      log("model: %s is not a usable .x mesh: %s", path.c_str(), why.c_str());
      return kNone;
    }
  }
  m->meshes = int(m->data.meshes.size());
  std::lock_guard lock(tableMutex());
  return models().add(std::move(m));
}

void setPosition(Handle model, const glm::vec3& position) {
  std::lock_guard lock(tableMutex());
  if (auto* m = models().get(model)) m->position = position;
}

void setScale(Handle model, const glm::vec3& scale) {
  std::lock_guard lock(tableMutex());
  if (auto* m = models().get(model)) m->scale = scale;
}

void resetTransform(Handle model) {
  std::lock_guard lock(tableMutex());
  if (auto* m = models().get(model)) {
    m->position = glm::vec3(0.0f);
    m->scale = glm::vec3(1.0f);
    m->rotation = glm::mat4(1.0f);
    m->world = glm::mat4(1.0f);
  }
}

// Angles are in 65536ths of a turn: 16384 is a quarter turn, and 81920 is the same after the
// remainder. The new rotation turns about x first, then y, then z, and goes in front of the old
// one, so turns add up about the fixed axes and not about the model's own.
void turn(Handle model, int x, int y, int z) {
  // Whole turns are dropped first so that large angles keep their precision.
  auto radians = [](int units) { return float(double(units % 65536) * (2.0 * std::numbers::pi / 65536.0)); };
  std::lock_guard lock(tableMutex());
  if (auto* m = models().get(model)) {
    glm::mat4 r = glm::rotate(glm::mat4(1.0f), radians(z), glm::vec3(0, 0, 1));
    r = glm::rotate(r, radians(y), glm::vec3(0, 1, 0));
    r = glm::rotate(r, radians(x), glm::vec3(1, 0, 0));
    m->rotation = r * m->rotation;
  }
}

// Must follow setPosition, setScale or turn for them to show. The scale acts first, then the
// rotation, then the move, so the position is neither scaled nor turned.
void updateTransform(Handle model) {
  std::lock_guard lock(tableMutex());
  if (auto* m = models().get(model))
    m->world = glm::translate(glm::mat4(1.0f), m->position) * m->rotation * glm::scale(glm::mat4(1.0f), m->scale);
}

glm::mat4 world(Handle model) {
  std::lock_guard lock(tableMutex());
  auto* m = models().get(model);
  return m ? m->world : glm::mat4(1.0f);
}

// The lock is held for the whole draw, and std::mutex is not recursive: nothing called from here
// may call back into a function of this namespace that locks.
void render(Handle model) {
  std::lock_guard lock(tableMutex());
  auto* m = models().get(model);
  if (!m) return;
  if (!m->uploaded) detail::upload(*m);
  if (auto* call = record::detail::add(record::Kind::ModelRender)) {
    call->handle = model;
    // Counts the meshes with id 0 too, although the loop below skips them without a countDraw.
    call->count = int(m->gpu.size());
  }
  const Handle cam = camera::current();
  detail::DrawParams params;
  params.space = detail::Space::World3D;
  params.linear = detail::renderState().linear3D;
  // The vertices stay in model space, so the world matrix is folded in here.
  params.viewProjection = camera::projection(cam) * camera::view(cam) * m->world;
  for (const detail::GpuMesh& g : m->gpu) {
    if (g.mesh == 0) continue;
    params.texture = detail::textureInfo(g.texture).id;
    params.tint = g.colour;
    record::detail::countDraw();
    detail::renderer().drawMesh(g.mesh, detail::renderState(), params);
  }
}

int meshCount(Handle model) {
  std::lock_guard lock(tableMutex());
  auto* m = models().get(model);
  return m ? m->meshes : 0;
}

void release(Handle model) {
  std::unique_ptr<detail::Model> m;
  {
    // Only the removal needs the lock; the GPU objects are freed after it is dropped, so the
    // worker need not wait for that.
    std::lock_guard lock(tableMutex());
    m = models().take(model);
  }
  if (m) detail::destroy(*m);
}

}  // namespace model
}  // namespace engine
