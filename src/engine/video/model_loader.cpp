// .x meshes into draw-ready data: our own reader builds the scene (xfile_reader.cpp), and
// here its triangles are gathered into one mesh per look (diffuse colour and texture), so
// each look is one draw call however many meshes and frames the file spreads it over.
#include "engine/video/model_loader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "engine/video/xfile_reader.h"

namespace engine::detail {
namespace {

// Far above any mesh of ours; it keeps a damaged file from filling the memory.
constexpr std::size_t kMaxVertices = 1u << 22;
// Three indices for each of 4,194,304 triangles, which makes 12,582,912.
constexpr std::size_t kMaxIndices = 3u << 22;
constexpr std::uint32_t kUnset = std::numeric_limits<std::uint32_t>::max();

// Packs red into the lowest byte and alpha into the highest. Channels are clamped, then rounded to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint32_t toRgba(const glm::vec4& c) {
  auto byte = [](float f) { return std::uint32_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

using Look = std::tuple<float, float, float, float, std::string>;

// One Builder serves all meshes of a scene, which is what lets equal looks merge across them. It
// keeps references to the loader and the output, so both must outlive it.
class Builder {
 public:
  Builder(const TextureLoader& loadTexture, ModelData& out) : loadTexture_(loadTexture), out_(out) {}

  // Adds every triangle of `mesh` to the mesh of its look; false when one grows too large.
  bool add(const XMesh& mesh) {
    const std::size_t triangles = mesh.triangles.size() / 3;
    if (triangles == 0) return true;
    // Without a material for each triangle, they all share slot 0. Otherwise each triangle's
    // material number must be below materials.size(), as it indexes the counts directly.
    const std::size_t slots = mesh.triangleMaterials.empty() ? 1 : mesh.materials.size();
    // The triangles in order of their material, each material's in file order.
    std::vector<std::size_t> first(slots + 1, 0);
    // A counting sort. Counts are stored one place up, so after the running sum slot s spans
    // first[s] to first[s + 1]. Materials 1, 0, 1 give first = 0, 1, 3 and order = 1, 0, 2.
    for (std::size_t t = 0; t < triangles; ++t) ++first[slot(mesh, t) + 1];
    for (std::size_t s = 0; s < slots; ++s) first[s + 1] += first[s];
    std::vector<std::uint32_t> order(triangles);
    // A copy to advance, because `first` is still needed for the bounds of each slot.
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (std::size_t t = 0; t < triangles; ++t) order[next[slot(mesh, t)]++] = std::uint32_t(t);

    // remap_[v] holds the new index of vertex v, valid only while stamp_[v] equals the current
    // slot. That saves clearing both arrays for each slot; a vertex used by slots 0 and 2 is
    // copied once for each.
    remap_.assign(mesh.positions.size(), kUnset);
    stamp_.assign(mesh.positions.size(), kUnset);
    for (std::size_t s = 0; s < slots; ++s) {
      if (first[s] == first[s + 1]) continue;
      const XMaterial fallback;
      // This reference lasts only until the next meshFor call, which may grow the vector and move
      // its meshes.
      MeshData& target = meshFor(mesh.materials.empty() ? fallback : mesh.materials[s]);
      for (std::size_t i = first[s]; i < first[s + 1]; ++i) {
        for (int k = 0; k < 3; ++k) {
          const std::uint32_t v = mesh.triangles[std::size_t(order[i]) * 3 + std::size_t(k)];
          if (stamp_[v] != s) {
            stamp_[v] = std::uint32_t(s);
            remap_[v] = std::uint32_t(target.vertices.size());
            target.vertices.push_back(vertex(mesh, v));
            // The limits apply to all that a look has gathered so far, from earlier meshes too.
            if (target.vertices.size() > kMaxVertices) return false;
          }
          target.indices.push_back(remap_[v]);
        }
        if (target.indices.size() > kMaxIndices) return false;
      }
    }
    return true;
  }

 private:
  static std::size_t slot(const XMesh& mesh, std::size_t triangle) {
    return mesh.triangleMaterials.empty() ? 0 : mesh.triangleMaterials[triangle];
  }

  // Missing texture coordinates become 0, 0 and missing colours opaque white. When present, both
  // lists must be as long as the positions.
  static Vertex vertex(const XMesh& mesh, std::uint32_t v) {
    const glm::vec3& p = mesh.positions[v];
    const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[v];
    const std::uint32_t rgba = mesh.colours.empty() ? 0xFFFFFFFFu : toRgba(mesh.colours[v]);
    return Vertex{p.x, p.y, p.z, uv.x, uv.y, rgba};
  }

  // Looks match only when all four colour values and the texture path as written are equal.
  MeshData& meshFor(const XMaterial& material) {
    const glm::vec4& d = material.diffuse;
    const Look look{d.r, d.g, d.b, d.a, material.texture};
    const auto found = meshByLook_.find(look);
    if (found != meshByLook_.end()) return out_.meshes[found->second];
    MeshData md;
    md.colour = d;
    if (!material.texture.empty()) md.textureIndex = texture(material.texture);
    // The map keeps an index, not a pointer, since push_back may move the meshes.
    meshByLook_.emplace(look, out_.meshes.size());
    out_.meshes.push_back(std::move(md));
    return out_.meshes.back();
  }

  // Each texture path is asked for once; -1 when it cannot be loaded.
  int texture(const std::string& written) {
    const auto found = textureByPath_.find(written);
    if (found != textureByPath_.end()) return found->second;
    Pixels pixels;
    int index = -1;
    if (loadTexture_ && loadTexture_(written, pixels)) {
      index = int(out_.textures.size());
      out_.textures.push_back(std::move(pixels));
    }
    textureByPath_.emplace(written, index);
    return index;
  }

  const TextureLoader& loadTexture_;
  ModelData& out_;
  std::map<Look, std::size_t> meshByLook_;
  std::map<std::string, int> textureByPath_;
  std::vector<std::uint32_t> remap_, stamp_;
};

}  // namespace

bool parseXModel(const std::uint8_t* data, std::size_t size, const TextureLoader& loadTexture, ModelData& out,
                 std::string* why) {
  std::string reason;
  try {
    XScene scene;
    if (!readXFile(data, size, scene, reason)) {
      if (why) *why = reason;
      return false;
    }
    // Built aside and moved to `out` only at the end, so a failure leaves the caller's data as it
    // was.
    ModelData result;
    Builder builder(loadTexture, result);
    for (const XMesh& mesh : scene.meshes) {
      if (!builder.add(mesh)) {
        if (why) *why = "a mesh larger than 4,194,304 vertices or 12,582,912 indices";
        return false;
      }
    }
    if (result.meshes.empty()) {
      if (why) *why = "no triangles";
      return false;
    }
    out = std::move(result);
    return true;
  } catch (...) {
    if (why) *why = "out of memory";
    return false;
  }
}

// Backslashes become slashes and leading "./" parts go: in "models/a.x", ".\tex\b.png" gives
// "models/tex/b.png". A name with a leading slash loses it and is not put under the model's
// directory: "/tex/b.png" gives "tex/b.png".
std::string resolveTexturePath(const std::string& modelPath, const std::string& written) {
  std::string name = written;
  std::replace(name.begin(), name.end(), '\\', '/');
  while (name.rfind("./", 0) == 0) name.erase(0, 2);
  if (!name.empty() && name[0] == '/') return name.substr(1);
  const std::size_t slash = modelPath.find_last_of("/\\");
  if (slash == std::string::npos) return name;
  std::string dir = modelPath.substr(0, slash + 1);
  std::replace(dir.begin(), dir.end(), '\\', '/');
  return dir + name;
}

}  // namespace engine::detail
