// Reading .x meshes: the geometry keeps the file's left-handed axes, clockwise winding and
// downward texture v; frame transforms are baked in; damaged files are refused.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/video/model_loader.h"

namespace {

using engine::detail::ModelData;
using engine::detail::parseXModel;
using engine::detail::Pixels;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VT_TEST_FIXTURES) + "/xmesh/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool parse(const std::string& bytes, ModelData& out, std::vector<std::string>* textures = nullptr) {
  return parseXModel(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                     [&](const std::string& path, Pixels& p) {
                       if (textures) textures->push_back(path);
                       p.width = p.height = 1;
                       p.rgba = {255, 255, 255, 255};
                       return true;
                     },
                     out);
}

TEST(XModel, SquareKeepsItsAxesWindingAndTextureOrientation) {
  ModelData model;
  ASSERT_TRUE(parse(fixture("square.x"), model));
  ASSERT_EQ(model.meshes.size(), 1u);
  const auto& mesh = model.meshes[0];
  EXPECT_FLOAT_EQ(mesh.colour.r, 1.0f);
  EXPECT_FLOAT_EQ(mesh.colour.g, 0.25f);
  EXPECT_EQ(mesh.textureIndex, -1);
  ASSERT_EQ(mesh.indices.size(), 6u);
  // The frame moves the square 0.5 along +x; x is not mirrored.
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& v : mesh.vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    // The texture's top (v = 0) is at the top of the square (y = 1).
    EXPECT_FLOAT_EQ(v.v, v.y > 0 ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(v.u, v.x > 0.5f ? 1.0f : 0.0f);
  }
  EXPECT_FLOAT_EQ(minX, -0.5f);
  EXPECT_FLOAT_EQ(maxX, 1.5f);
  // Each triangle is clockwise seen from -z (the 2D cross product with y up is negative).
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const auto& a = mesh.vertices[mesh.indices[t]];
    const auto& b = mesh.vertices[mesh.indices[t + 1]];
    const auto& c = mesh.vertices[mesh.indices[t + 2]];
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_LT(cross, 0.0f) << "triangle " << t / 3;
  }
}

TEST(XModel, TexturesAreAskedForByTheirWrittenName) {
  ModelData model;
  std::vector<std::string> asked;
  ASSERT_TRUE(parse(fixture("textured.x"), model, &asked));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "quadrants.png");
  ASSERT_EQ(model.textures.size(), 1u);
  EXPECT_EQ(model.meshes[0].textureIndex, 0);
}

TEST(XModel, FullSubsetBakesNestedFramesAndSplitsByMaterial) {
  ModelData model;
  ASSERT_TRUE(parse(fixture("full.x"), model));
  ASSERT_EQ(model.meshes.size(), 2u);
  const auto& quad = model.meshes[0];
  const auto& triangle = model.meshes[1];
  EXPECT_FLOAT_EQ(quad.colour.g, 1.0f);      // Green
  EXPECT_FLOAT_EQ(triangle.colour.b, 1.0f);  // Blue
  EXPECT_EQ(quad.indices.size(), 6u);        // the four-cornered face as two triangles
  EXPECT_EQ(triangle.indices.size(), 3u);
  // Inner frame moves up by 1, the outer one doubles: (-1, 1, 0) lands at (-2, 4, 0).
  bool found = false;
  for (const auto& v : quad.vertices) found |= v.x == -2.0f && v.y == 4.0f && v.z == 0.0f;
  EXPECT_TRUE(found);
  // Vertex colours come through (0.5 grey on the triangle).
  EXPECT_EQ(triangle.vertices[0].rgba & 0xFFu, 128u);
}

// Replaces the first `from` in `text` with `to`.
std::string edit(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(XModel, DamagedFilesAreRefused) {
  const std::string square = fixture("square.x");
  const std::string textured = fixture("textured.x");
  const std::string full = fixture("full.x");
  const std::string cases[] = {
      // A string running over its line: assimp's own reader crashes on this one.
      edit(edit(textured, "quadrants.png beside", "quadrants.pn"), "   {Red}", "  \"{Red}"),
      edit(square, "3;0,1,2;,", "3;0,1,4;,"),             // a face names a missing vertex
      edit(square, "3;0,1,2;,", "2;0,1;,"),               // a face of two corners
      edit(square, "   4;\n   0.0;0.0;,", "   3;\n   0.0;0.0;,"),  // fewer texture coordinates than vertices
      edit(square, "   2;\n   0,\n   0;;", "   2;\n   0,\n   1;;"),  // a face names a missing material
      edit(full, "    {Green}", "    {Missing}"),         // a reference to no material
      edit(full, "    7;\n", "    6;\n"),               // vertex colours not matching the vertices
      edit(full, "    {Green}", "    Material G { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }"),  // inline and references mixed
      edit(square, "Mesh Square", "Skin Square"),          // an object we do not read
      edit(square, "1.0;-1.0;0.0;,", "1.0;-1.0;0.0e;,"),   // a damaged number
      "",
      "xof 0303txt 0032\n",
      "not a mesh at all",
      square.substr(0, square.size() / 2),
      square.substr(0, 40),
      "xof 0303txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }\n",  // index past the vertices
      "xof 0303bin 0032\x01\x02\x03",
  };
  for (const std::string& bytes : cases) {
    ModelData model;
    EXPECT_FALSE(parse(bytes, model)) << "input of " << bytes.size() << " bytes";
    EXPECT_TRUE(model.meshes.empty());
  }
}

TEST(XModel, TexturePathsResolveBesideTheMesh) {
  using engine::detail::resolveTexturePath;
  EXPECT_EQ(resolveTexturePath("mesh/bg01.x", "bg01.png"), "mesh/bg01.png");
  EXPECT_EQ(resolveTexturePath("mesh/bg01.x", "tex\\sky.png"), "mesh/tex/sky.png");
  EXPECT_EQ(resolveTexturePath("mesh/bg01.x", "./sky.png"), "mesh/sky.png");
  EXPECT_EQ(resolveTexturePath("bg01.x", "sky.png"), "sky.png");
}

}  // namespace
