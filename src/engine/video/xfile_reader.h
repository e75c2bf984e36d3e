#pragma once
// Our own reader of .x text files (docs/formats/xmesh.md): it builds the meshes itself,
// frame transforms baked in, faces split into triangles, materials resolved, and skips
// every object it does not use after checking its braces. No other code reads .x bytes,
// so nothing that a damaged file can reach lies outside what this reader checks.
// Engine-internal; safe on any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::detail {

struct XMaterial {
  glm::vec4 diffuse{1.0f};  // RGBA, the face colour
  float power = 0.0f;        // specular exponent
  glm::vec3 specular{0.0f};
  glm::vec3 emissive{0.0f};
  std::string texture;  // TextureFilename as written, without quotes; empty for none
};

struct XMesh {
  std::string name;
  std::vector<glm::vec3> positions;  // in the file's world: every enclosing frame applied
  std::vector<glm::vec2> uvs;        // empty, or one per position
  std::vector<glm::vec4> colours;    // empty, or one per position (white where not given)
  std::vector<glm::vec3> normals;    // turned by the frames, unit length; may be empty
  std::vector<std::uint32_t> triangles;        // three position indices each, file winding
  std::vector<std::uint32_t> triangleNormals;  // three normal indices each, or empty
  std::vector<std::uint32_t> triangleMaterials;  // one index into materials per triangle, or empty
  std::vector<XMaterial> materials;              // the mesh's material list; may be empty
};

struct XScene {
  std::vector<XMesh> meshes;
};

// Reads a whole .x text file. False, with the reason in `why`, for a file that is damaged,
// not in the text encoding, or past the reader's limits; `out` is then left empty.
bool readXFile(const std::uint8_t* data, std::size_t size, XScene& out, std::string& why);

}  // namespace engine::detail
