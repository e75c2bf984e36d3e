// The .x text reader: a recursive reader of the objects we use (Frame, FrameTransformMatrix,
// Mesh, MeshNormals, MeshTextureCoords, MeshVertexColors, MeshMaterialList, Material,
// TextureFilename). Every other object, template declarations included, is read token by
// token to its closing brace and dropped, so nothing inside it is ever built into a mesh.
// Every count is checked against the values that follow it and every index against its
// range; memory grows with what the file really holds, never with what a count declares.
#include "engine/video/xfile_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/video/xfile_lexer.h"

namespace engine::detail {
namespace {

constexpr std::uint64_t kMaxVertices = 1u << 22;
constexpr std::uint64_t kMaxFaces = 1u << 22;
constexpr std::uint64_t kMaxNormals = 1u << 24;
constexpr std::uint64_t kMaxTriangles = 1u << 22;  // per mesh
constexpr std::uint64_t kMaxCorners = 64;
constexpr std::uint64_t kMaxMaterials = 4096;
constexpr int kMaxDepth = 32;

class Failure {};  // thrown inside this file only, caught by readXFile

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

class Reader {
 public:
  Reader(const char* data, std::size_t size, XScene& scene, std::string& why)
      : lexer_(data, size), scene_(scene), why_(why) {}

  void file() {
    advance();
    for (;;) {
      skipSeparators();
      if (current_.kind == XTok::End) break;
      topLevel();
    }
    bake();
  }

 private:
  [[noreturn]] void fail(const char* reason) {
    why_ = reason;
    throw Failure{};
  }

  void advance() {
    current_ = lexer_.next();
    if (current_.kind == XTok::Error) fail(current_.text.data());
  }

  void skipSeparators() {
    while (current_.kind == XTok::Separator) advance();
  }

  bool isName(std::string_view text) const { return current_.kind == XTok::Name && current_.text == text; }

  // "{" with an optional GUID after it, counted against the nesting limit.
  void open() {
    if (current_.kind != XTok::Open) fail("an object has no opening brace");
    if (++depth_ > kMaxDepth) fail("objects nest too deep");
    advance();
    if (current_.kind == XTok::Guid) advance();
  }

  void close() {
    skipSeparators();
    if (current_.kind != XTok::Close) fail("an object is not closed where it should be");
    --depth_;
    advance();
  }

  // The type name, an optional object name and the opening brace; gives the type and
  // fills `name`.
  std::string_view header(std::string_view& name) {
    if (current_.kind != XTok::Name) fail("data stands where an object should");
    const std::string_view type = current_.text;
    advance();
    name = {};
    if (current_.kind == XTok::Name) {
      name = current_.text;
      advance();
    }
    open();
    return type;
  }

  // The rest of an object we do not use: any values and nested objects, down to its
  // closing brace. Brackets belong to template declarations only.
  void skipBody() {
    for (;;) {
      switch (current_.kind) {
        case XTok::End:
          fail("an object is not closed");
        case XTok::Close:
          --depth_;
          advance();
          return;
        case XTok::Open:
          open();
          skipBody();
          break;
        case XTok::Bracket:
          fail("a bracket outside a template declaration");
        default:
          advance();
      }
    }
  }

  // template Name { <guid> members and restrictions }: declarations of types, which hold
  // no data; they are read for their tokens and dropped.
  void templateDeclaration() {
    advance();
    if (current_.kind != XTok::Name) fail("a template has no name");
    advance();
    if (current_.kind != XTok::Open) fail("a template has no opening brace");
    advance();
    for (;;) {
      if (current_.kind == XTok::End) fail("a template is not closed");
      if (current_.kind == XTok::Open) fail("a template holds a brace");
      if (current_.kind == XTok::Close) break;
      advance();
    }
    advance();
  }

  float number() {
    skipSeparators();
    if (current_.kind != XTok::Number) fail("a number is missing");
    std::string_view text = current_.text;
    if (text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) fail("a damaged number");
    if (!(std::fabs(value) <= double(std::numeric_limits<float>::max()))) fail("a number out of range");
    advance();
    return float(value);
  }

  // A whole number no larger than `limit`.
  std::uint64_t count(std::uint64_t limit, const char* tooLarge) {
    skipSeparators();
    if (current_.kind != XTok::Number) fail("a count or index is missing");
    std::uint64_t value = 0;
    for (char c : current_.text) {
      if (c < '0' || c > '9') fail("a count or index is not a whole number");
      value = value * 10 + std::uint64_t(c - '0');
      if (value > limit) fail(tooLarge);
    }
    advance();
    return value;
  }

  void topLevel() {
    if (isName("template")) {
      templateDeclaration();
      return;
    }
    if (current_.kind == XTok::Open) {  // a reference at the top: names nothing we draw
      open();
      skipBody();
      return;
    }
    std::string_view name;
    const std::string_view type = header(name);
    if (type == "Frame") {
      frame();
    } else if (type == "Mesh") {
      mesh(name);
    } else if (type == "Material") {
      material(name);
    } else {
      skipBody();  // Header, AnimTicksPerSecond, AnimationSet and the like
    }
  }

  void frame() {
    const std::size_t first = scene_.meshes.size();
    glm::mat4 local(1.0f);
    bool transformed = false;
    for (;;) {
      skipSeparators();
      if (current_.kind == XTok::Close) break;
      if (current_.kind == XTok::Open) {  // a reference to a mesh defined elsewhere: not read
        open();
        skipBody();
        continue;
      }
      std::string_view name;
      const std::string_view type = header(name);
      if (type == "FrameTransformMatrix") {
        if (transformed) fail("a frame holds two transforms");
        transformed = true;
        // Row-major with the translation in the last row, for row vectors: read in order
        // into glm's column-major storage, it is the same transform for column vectors.
        for (int i = 0; i < 16; ++i) local[i / 4][i % 4] = number();
        close();
      } else if (type == "Frame") {
        frame();
      } else if (type == "Mesh") {
        mesh(name);
      } else {
        skipBody();
      }
    }
    close();
    // The frame's transform applies to everything inside it, wherever the matrix stood.
    for (std::size_t i = first; i < worlds_.size(); ++i) worlds_[i] = local * worlds_[i];
  }

  void mesh(std::string_view name) {
    XMesh m;
    m.name = std::string(name);
    const std::uint64_t vertices = count(kMaxVertices, "too many vertices");
    for (std::uint64_t i = 0; i < vertices; ++i) {
      const float x = number(), y = number(), z = number();
      m.positions.emplace_back(x, y, z);
    }
    const std::uint64_t faces = count(kMaxFaces, "too many faces");
    // Corners of each face, and its first triangle, for the lists that follow.
    std::vector<std::uint8_t> corners;
    std::vector<std::uint32_t> faceTriangles;
    std::vector<std::uint32_t> face;
    for (std::uint64_t f = 0; f < faces; ++f) {
      const std::uint64_t n = count(kMaxCorners, "a face has too many corners");
      if (n < 3) fail("a face with fewer than three corners");
      face.clear();
      for (std::uint64_t k = 0; k < n; ++k) {
        if (vertices == 0) fail("a face names a vertex that does not exist");
        face.push_back(std::uint32_t(count(vertices - 1, "a face names a vertex that does not exist")));
      }
      corners.push_back(std::uint8_t(n));
      faceTriangles.push_back(std::uint32_t(m.triangles.size() / 3));
      fan(face, m.triangles);
      if (m.triangles.size() / 3 > kMaxTriangles) fail("too many triangles in one mesh");
    }
    bool normals = false, uvs = false, colours = false, materials = false;
    for (;;) {
      skipSeparators();
      if (current_.kind == XTok::Close) break;
      if (current_.kind == XTok::Open) {
        open();
        skipBody();
        continue;
      }
      std::string_view child;
      const std::string_view type = header(child);
      // The first of each list counts; a repeated one is dropped like any unused object.
      if (type == "MeshNormals" && !normals) {
        normals = true;
        meshNormals(m, corners);
      } else if (type == "MeshTextureCoords" && !uvs) {
        uvs = true;
        textureCoords(m);
      } else if (type == "MeshVertexColors" && !colours) {
        colours = true;
        vertexColours(m);
      } else if (type == "MeshMaterialList" && !materials) {
        materials = true;
        materialList(m, faceTriangles);
      } else {
        skipBody();  // VertexDuplicationIndices, skin weights, MeshFaceWraps, DeclData, ...
      }
    }
    close();
    scene_.meshes.push_back(std::move(m));
    worlds_.emplace_back(1.0f);
  }

  // A face of n corners as n - 2 triangles fanned from its first corner, in its winding.
  static void fan(const std::vector<std::uint32_t>& face, std::vector<std::uint32_t>& out) {
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      out.push_back(face[0]);
      out.push_back(face[k]);
      out.push_back(face[k + 1]);
    }
  }

  void meshNormals(XMesh& m, const std::vector<std::uint8_t>& corners) {
    const std::uint64_t n = count(kMaxNormals, "too many normals");
    for (std::uint64_t i = 0; i < n; ++i) {
      const float x = number(), y = number(), z = number();
      m.normals.emplace_back(x, y, z);
    }
    if (count(kMaxFaces, "too many normal faces") != corners.size()) fail("normal faces do not match the faces");
    std::vector<std::uint32_t> face;
    for (std::uint8_t c : corners) {
      if (count(kMaxCorners, "a normal face has too many corners") != c) fail("a normal face does not match its face");
      face.clear();
      for (std::uint8_t k = 0; k < c; ++k) {
        if (n == 0) fail("a normal face names a normal that does not exist");
        face.push_back(std::uint32_t(count(n - 1, "a normal face names a normal that does not exist")));
      }
      fan(face, m.triangleNormals);
    }
    close();
  }

  void textureCoords(XMesh& m) {
    if (count(kMaxVertices, "too many texture coordinates") != m.positions.size())
      fail("texture coordinates do not match the vertices");
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      const float u = number(), v = number();
      m.uvs.emplace_back(u, v);
    }
    close();
  }

  // Colours for some or all vertices, each after the index of its vertex; the rest are white.
  void vertexColours(XMesh& m) {
    const std::uint64_t n = count(kMaxVertices, "too many vertex colours");
    if (n > m.positions.size()) fail("more vertex colours than vertices");
    m.colours.assign(m.positions.size(), glm::vec4(1.0f));
    for (std::uint64_t i = 0; i < n; ++i) {
      const std::uint64_t at = count(m.positions.size() - 1, "a vertex colour names a vertex that does not exist");
      glm::vec4 c;
      for (int k = 0; k < 4; ++k) c[k] = number();
      m.colours[std::size_t(at)] = c;
    }
    close();
  }

  // Material indexes per face, then the materials: inline Material objects, named or not,
  // and references { Name } to a material defined earlier in the file, in any mix.
  void materialList(XMesh& m, const std::vector<std::uint32_t>& faceTriangles) {
    const std::uint64_t declared = count(kMaxMaterials, "too many materials");
    const std::uint64_t indexes = count(kMaxFaces, "too many material indexes");
    if (indexes > faceTriangles.size()) fail("more material indexes than faces");
    const std::size_t triangles = m.triangles.size() / 3;
    std::uint32_t last = 0;
    for (std::uint64_t f = 0; f < indexes; ++f) {
      if (declared == 0) fail("a face names a material that does not exist");
      last = std::uint32_t(count(declared - 1, "a face names a material that does not exist"));
      const std::size_t end = f + 1 < faceTriangles.size() ? faceTriangles[std::size_t(f) + 1] : triangles;
      m.triangleMaterials.resize(end, last);
    }
    // Exporters may stop the list early: the faces after it keep the last material.
    if (declared > 0) m.triangleMaterials.resize(triangles, last);
    for (;;) {
      skipSeparators();
      if (current_.kind == XTok::Close) break;
      if (m.materials.size() >= declared) fail("more materials than the list declares");
      if (current_.kind == XTok::Open) {
        open();
        if (current_.kind != XTok::Name) fail("a material reference has no name");
        const auto found = named_.find(std::string(current_.text));
        if (found == named_.end()) fail("a material reference names no material defined before it");
        m.materials.push_back(found->second);
        advance();
        if (current_.kind == XTok::Guid) advance();
        close();
        continue;
      }
      std::string_view name;
      if (header(name) != "Material") fail("a material list holds an object that is not a material");
      m.materials.push_back(material(name));
    }
    if (m.materials.size() != declared) fail("fewer materials than the list declares");
    close();
  }

  XMaterial material(std::string_view name) {
    XMaterial mat;
    for (int k = 0; k < 4; ++k) mat.diffuse[k] = number();
    mat.power = number();
    for (int k = 0; k < 3; ++k) mat.specular[k] = number();
    for (int k = 0; k < 3; ++k) mat.emissive[k] = number();
    for (;;) {
      skipSeparators();
      if (current_.kind == XTok::Close) break;
      if (current_.kind == XTok::Open) {
        open();
        skipBody();
        continue;
      }
      std::string_view child;
      // Exporters differ in the case of the name's last word.
      if (equalsIgnoringCase(header(child), "TextureFilename") && mat.texture.empty()) {
        skipSeparators();
        if (current_.kind != XTok::String) fail("a texture file name is not a string");
        mat.texture = std::string(current_.text.substr(1, current_.text.size() - 2));
        advance();
        close();
      } else {
        skipBody();  // EffectInstance and the like
      }
    }
    close();
    if (!name.empty()) named_[std::string(name)] = mat;
    return mat;
  }

  // Applies each mesh's frames to its positions and normals.
  void bake() {
    for (std::size_t i = 0; i < scene_.meshes.size(); ++i) {
      XMesh& m = scene_.meshes[i];
      const glm::mat4& world = worlds_[i];
      for (glm::vec3& p : m.positions) {
        p = glm::vec3(world * glm::vec4(p, 1.0f));
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) fail("a position out of range");
      }
      const glm::mat3 turn = glm::inverseTranspose(glm::mat3(world));
      for (glm::vec3& n : m.normals) {
        const glm::vec3 t = turn * n;
        const float length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
        n = std::isfinite(length) && length > 0.0f ? t / length : glm::vec3(0.0f);
      }
    }
  }

  XLexer lexer_;
  XScene& scene_;
  std::string& why_;
  XToken current_;
  int depth_ = 0;
  std::vector<glm::mat4> worlds_;  // one per mesh: the frames around it, innermost last
  std::map<std::string, XMaterial> named_;
};

}  // namespace

bool readXFile(const std::uint8_t* data, std::size_t size, XScene& out, std::string& why) {
  out = XScene{};
  // "xof 0303txt 0032": version 3.2 or 3.3, the encoding, 32- or 64-bit floats.
  if (!data || size < 16) {
    why = "shorter than the .x header";
    return false;
  }
  const std::string_view h(reinterpret_cast<const char*>(data), 16);
  if (h.substr(0, 4) != "xof " || (h.substr(4, 4) != "0303" && h.substr(4, 4) != "0302")) {
    why = "not an .x file of version 3.2 or 3.3";
    return false;
  }
  const std::string_view encoding = h.substr(8, 4);
  if (encoding == "bin ") {
    why = "a binary .x file, which is not read: export it as text";
    return false;
  }
  if (encoding == "tzip" || encoding == "bzip") {
    why = "a compressed .x file, which is not read: export it as uncompressed text";
    return false;
  }
  if (encoding != "txt ") {
    why = "an unknown .x encoding";
    return false;
  }
  if (h.substr(12, 4) != "0032" && h.substr(12, 4) != "0064") {
    why = "an unknown float size";
    return false;
  }
  try {
    XScene scene;
    Reader reader(reinterpret_cast<const char*>(data) + 16, size - 16, scene, why);
    reader.file();
    out = std::move(scene);
    return true;
  } catch (const Failure&) {
    return false;
  } catch (...) {
    why = "out of memory";
    return false;
  }
}

}  // namespace engine::detail
