// .x meshes through assimp: triangulated, converted to our left-handed world, node
// transforms baked into the vertices.
#include "engine/video/model_loader.h"

#include "engine/video/xfile_check.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <map>

namespace engine::detail {
namespace {

// Far above any mesh of ours; it keeps a damaged file from filling the memory.
constexpr std::size_t kMaxVertices = 1u << 22;
constexpr std::size_t kMaxIndices = 3u << 22;

std::uint32_t toRgba(const aiColor4D& c) {
  auto byte = [](float f) { return std::uint32_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

bool readMesh(const aiMesh& mesh, MeshData& out) {
  if (!mesh.mVertices || mesh.mNumVertices == 0 || mesh.mNumVertices > kMaxVertices) return false;
  if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || !mesh.mFaces) return false;
  const aiVector3D* uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0] : nullptr;
  const aiColor4D* colours = mesh.HasVertexColors(0) ? mesh.mColors[0] : nullptr;
  out.vertices.resize(mesh.mNumVertices);
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    const aiVector3D& p = mesh.mVertices[i];
    out.vertices[i] = Vertex{p.x, p.y, p.z, uv ? uv[i].x : 0.0f, uv ? uv[i].y : 0.0f,
                             colours ? toRgba(colours[i]) : 0xFFFFFFFFu};
  }
  out.indices.reserve(std::size_t(mesh.mNumFaces) * 3);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices != 3 || !face.mIndices) continue;  // points and lines are not drawn
    for (unsigned k = 0; k < 3; ++k) {
      if (face.mIndices[k] >= mesh.mNumVertices) return false;
      out.indices.push_back(face.mIndices[k]);
    }
    if (out.indices.size() > kMaxIndices) return false;
  }
  return !out.indices.empty();
}

}  // namespace

bool parseXModel(const std::uint8_t* data, std::size_t size, const TextureLoader& loadTexture, ModelData& out,
                 std::string* why) {
  std::string reason;
  // assimp's reader is not safe on damaged files: only well-formed ones reach it.
  if (!checkXText(data, size, reason)) {
    if (why) *why = reason;
    return false;
  }
  try {
    Assimp::Importer importer;
    // Bake node transforms, make triangles, and keep the file's own left-handed axes and
    // clockwise winding with texture v growing downwards.
    const unsigned flags = aiProcess_Triangulate | aiProcess_ConvertToLeftHanded | aiProcess_PreTransformVertices |
                           aiProcess_SortByPType | aiProcess_ValidateDataStructure;
    const aiScene* scene = importer.ReadFileFromMemory(data, size, flags, "x");
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mMeshes || scene->mNumMeshes == 0) {
      if (why) *why = std::string("assimp: ") + importer.GetErrorString();
      return false;
    }
    ModelData result;
    std::map<std::string, int> texturesByPath;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
      if (!scene->mMeshes[m]) continue;
      const aiMesh& mesh = *scene->mMeshes[m];
      MeshData md;
      if (!readMesh(mesh, md)) continue;
      if (scene->mMaterials && mesh.mMaterialIndex < scene->mNumMaterials && scene->mMaterials[mesh.mMaterialIndex]) {
        const aiMaterial& material = *scene->mMaterials[mesh.mMaterialIndex];
        aiColor4D diffuse(1, 1, 1, 1);
        if (material.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) == AI_SUCCESS)
          md.colour = glm::vec4(diffuse.r, diffuse.g, diffuse.b, diffuse.a);
        aiString path;
        if (material.GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS && path.length > 0) {
          const std::string written(path.C_Str());
          auto found = texturesByPath.find(written);
          if (found != texturesByPath.end()) {
            md.textureIndex = found->second;
          } else {
            Pixels pixels;
            int index = -1;
            if (loadTexture && loadTexture(written, pixels)) {
              index = int(result.textures.size());
              result.textures.push_back(std::move(pixels));
            }
            texturesByPath.emplace(written, index);
            md.textureIndex = index;
          }
        }
      }
      result.meshes.push_back(std::move(md));
    }
    if (result.meshes.empty()) {
      if (why) *why = "no triangles";
      return false;
    }
    out = std::move(result);
    return true;
  } catch (...) {
    return false;
  }
}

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
