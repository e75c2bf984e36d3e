#pragma once
// Reading a DirectX .x mesh into draw-ready CPU data (docs/formats/xmesh.md). Engine-internal;
// safe on any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/video/renderer.h"
#include "engine/video/video_families.h"

namespace engine::detail {

struct MeshData {
  std::vector<Vertex> vertices;  // u, v normalised, v growing downwards
  std::vector<std::uint32_t> indices;  // triangles, every index < vertices.size()
  int textureIndex = -1;  // into ModelData::textures
  glm::vec4 colour{1.0f};  // the material's diffuse colour
};

struct ModelData {
  std::vector<MeshData> meshes;
  std::vector<Pixels> textures;
};

// Finds and decodes a texture named by the mesh (the path as written in the file).
using TextureLoader = std::function<bool(const std::string& path, Pixels& out)>;

// False for a file that is not a usable .x mesh (not well formed, no triangles, broken
// indices), with the reason in `why` when given.
bool parseXModel(const std::uint8_t* data, std::size_t size, const TextureLoader& loadTexture, ModelData& out,
                 std::string* why = nullptr);

// The path of a texture named in `modelPath`'s file, relative to that file's directory.
std::string resolveTexturePath(const std::string& modelPath, const std::string& written);

}  // namespace engine::detail
