// Reading .x meshes: the geometry keeps the file's left-handed axes, clockwise winding and
// downward texture v; frame transforms are baked in; exporters' files load with the objects
// we do not use skipped; damaged files are refused.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/video/model_loader.h"
#include "engine/video/xfile_reader.h"

namespace {

using engine::detail::ModelData;
using engine::detail::parseXModel;
using engine::detail::Pixels;
using engine::detail::readXFile;
using engine::detail::XScene;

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

XScene read(const std::string& bytes, std::string* why = nullptr) {
  XScene scene;
  std::string reason;
  EXPECT_TRUE(readXFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), scene, reason)) << reason;
  if (why) *why = reason;
  return scene;
}

// What a 3D tool writes: every template declared at the top, a header, the tick rate,
// nested frames, normals, texture coordinates, two inline materials, vertex duplication
// indices, a skin and an animation set. The crate is read in its bind pose.
TEST(XModel, ExporterFileWithSkinAndAnimationLoads) {
  const XScene scene = read(fixture("crate.x"));
  ASSERT_EQ(scene.meshes.size(), 1u);
  const auto& crate = scene.meshes[0];
  EXPECT_EQ(crate.name, "Crate_mesh");
  EXPECT_EQ(crate.positions.size(), 24u);
  EXPECT_EQ(crate.triangles.size(), 6u * 2 * 3);  // six four-cornered sides
  EXPECT_EQ(crate.uvs.size(), 24u);
  EXPECT_EQ(crate.normals.size(), 6u);
  EXPECT_EQ(crate.triangleNormals.size(), crate.triangles.size());
  // The frame lifts the 2x2x2 crate by 1 and moves it 5 away: y 0..2, z 4..6.
  float minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const auto& p : crate.positions) {
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  EXPECT_FLOAT_EQ(minY, 0.0f);
  EXPECT_FLOAT_EQ(maxY, 2.0f);
  EXPECT_FLOAT_EQ(minZ, 4.0f);
  EXPECT_FLOAT_EQ(maxZ, 6.0f);
  // The front side's normal points at the eye; a frame that only moves keeps normals.
  EXPECT_EQ(crate.normals[crate.triangleNormals[0]], glm::vec3(0, 0, -1));

  ASSERT_EQ(crate.materials.size(), 2u);
  const auto& wood = crate.materials[0];
  const auto& metal = crate.materials[1];
  EXPECT_EQ(wood.texture, "maps\\crate.png");
  EXPECT_FLOAT_EQ(wood.power, 12.8f);
  EXPECT_FLOAT_EQ(wood.specular.g, 0.9f);
  EXPECT_EQ(metal.texture, "");
  EXPECT_EQ(metal.diffuse, glm::vec4(0.5f, 0.5f, 0.6f, 1.0f));
  EXPECT_FLOAT_EQ(metal.power, 40.0f);
  EXPECT_EQ(metal.specular, glm::vec3(1.0f));
  EXPECT_EQ(metal.emissive, glm::vec3(0.1f, 0.0f, 0.0f));
  // Four sides of wood then two of metal, two triangles each.
  ASSERT_EQ(crate.triangleMaterials.size(), 12u);
  for (std::size_t t = 0; t < 12; ++t) EXPECT_EQ(crate.triangleMaterials[t], t < 8 ? 0u : 1u) << t;

  // Drawn as two meshes, one per material.
  ModelData model;
  std::vector<std::string> asked;
  ASSERT_TRUE(parse(fixture("crate.x"), model, &asked));
  ASSERT_EQ(model.meshes.size(), 2u);
  EXPECT_EQ(asked, std::vector<std::string>{"maps\\crate.png"});
  EXPECT_EQ(model.meshes[0].textureIndex, 0);
  EXPECT_EQ(model.meshes[0].vertices.size(), 16u);
  EXPECT_EQ(model.meshes[0].indices.size(), 24u);
  EXPECT_EQ(model.meshes[1].textureIndex, -1);
  EXPECT_EQ(model.meshes[1].vertices.size(), 8u);
  EXPECT_EQ(model.meshes[1].indices.size(), 12u);
  EXPECT_FLOAT_EQ(model.meshes[1].colour.b, 0.6f);
}

// Materials defined at the top and named by { Name } from two meshes, an unnamed mesh,
// face wraps, declaration data and vertex colours for some vertices only.
TEST(XModel, ReferencedMaterialsAreSharedAcrossMeshes) {
  const XScene scene = read(fixture("shared_materials.x"));
  ASSERT_EQ(scene.meshes.size(), 2u);
  const auto& ground = scene.meshes[0];
  const auto& pillar = scene.meshes[1];
  EXPECT_EQ(ground.name, "");
  EXPECT_EQ(ground.positions.size(), 25u);
  EXPECT_EQ(ground.triangles.size(), 16u * 2 * 3);
  ASSERT_EQ(ground.materials.size(), 2u);
  EXPECT_EQ(ground.materials[0].diffuse, glm::vec4(0.2f, 0.8f, 0.2f, 1.0f));  // Grass
  EXPECT_EQ(ground.materials[1].texture, "stone.png");                         // Stone
  EXPECT_EQ(pillar.positions.size(), 8u);
  EXPECT_EQ(pillar.triangles.size(), 5u * 2 * 3);
  ASSERT_EQ(pillar.materials.size(), 1u);
  EXPECT_EQ(pillar.materials[0].texture, "stone.png");
  // The pillar's frame turns it a quarter about y (+z towards +x) and moves it to z = 10.
  EXPECT_EQ(pillar.positions[2], glm::vec3(1.0f, 0.0f, 9.5f));
  EXPECT_EQ(pillar.positions[1], glm::vec3(0.5f, 0.0f, 9.0f));
  // Colours are given for vertices 4 and 5 only.
  ASSERT_EQ(pillar.colours.size(), 8u);
  EXPECT_EQ(pillar.colours[4], glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(pillar.colours[0], glm::vec4(1, 1, 1, 1));

  // One draw mesh per material: grass (twelve ground squares), then stone (the four middle
  // squares and the pillar together), its texture asked for once.
  ModelData model;
  std::vector<std::string> asked;
  ASSERT_TRUE(parse(fixture("shared_materials.x"), model, &asked));
  ASSERT_EQ(model.meshes.size(), 2u);
  EXPECT_EQ(asked, std::vector<std::string>{"stone.png"});
  EXPECT_EQ(model.meshes[0].textureIndex, -1);
  EXPECT_EQ(model.meshes[0].indices.size(), 12u * 6);
  EXPECT_EQ(model.meshes[1].textureIndex, 0);
  EXPECT_EQ(model.meshes[1].indices.size(), (4u * 2 + 10) * 3);
  EXPECT_EQ(model.meshes[1].vertices.size(), 9u + 8u);
  // The pillar's red corner, (0.5, 3, 0) in its frame, is the only red vertex.
  int red = 0;
  for (const auto& v : model.meshes[1].vertices) {
    if (v.rgba != 0xFF0000FFu) continue;
    ++red;
    EXPECT_EQ(glm::vec3(v.x, v.y, v.z), glm::vec3(0.0f, 3.0f, 9.5f));
  }
  EXPECT_EQ(red, 1);
}

// Replaces the first `from` in `text` with `to`; fails the test when `from` is not there.
std::string edit(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(XModel, InlineMaterialsAndReferencesMixInOneList) {
  // The quad takes the referenced Blue, the triangle a material of its own written inline.
  const std::string mixed = edit(fixture("full.x"), "    {Green}\n    {Blue}",
                                 "    {Blue}\n    Material Own { 1;0.5;0;1;; 0; 0;0;0;; 0;0;0;; }");
  ModelData model;
  ASSERT_TRUE(parse(mixed, model));
  ASSERT_EQ(model.meshes.size(), 2u);
  EXPECT_EQ(model.meshes[0].colour, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(model.meshes[0].indices.size(), 6u);
  EXPECT_EQ(model.meshes[1].colour, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(model.meshes[1].indices.size(), 3u);
}

// A template declares a type and holds no data: nothing written inside one becomes a mesh,
// and braces inside one (the way a mesh could be hidden past a check) refuse the file.
TEST(XModel, TemplatesNeverHoldMeshes) {
  const std::string square = fixture("square.x");
  const std::string body = square.substr(16);
  const std::string declared = "xof 0303txt 0032\ntemplate Mesh {\n <3D82AB44-62DA-11cf-AB39-0020AF71E433>\n"
                               " DWORD nVertices; array Vector vertices[nVertices]; [...]\n}\n" + body;
  ModelData model;
  ASSERT_TRUE(parse(declared, model));
  ASSERT_EQ(model.meshes.size(), 1u);
  EXPECT_EQ(model.meshes[0].indices.size(), 6u);

  const std::string hidden = "xof 0303txt 0032\ntemplate Hidden {\n <3D82AB44-62DA-11cf-AB39-0020AF71E433>\n"
                             " Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }\n}\n" + body;
  std::string why;
  EXPECT_FALSE(parseXModel(reinterpret_cast<const std::uint8_t*>(hidden.data()), hidden.size(), nullptr, model, &why));
  EXPECT_EQ(why, "a template holds a brace");
}

TEST(XModel, BinaryAndCompressedFilesAreRefusedByName) {
  const std::pair<std::string, std::string> cases[] = {
      {"xof 0303bin 0032\x01\x00\x03\x00", "binary"},
      {"xof 0303tzip0032\x10\x20", "compressed"},
      {"xof 0302bzip0064\x10\x20", "compressed"},
  };
  for (const auto& [bytes, word] : cases) {
    ModelData model;
    std::string why;
    EXPECT_FALSE(parseXModel(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, model, &why));
    EXPECT_NE(why.find(word), std::string::npos) << why;
  }
}

TEST(XModel, DamagedFilesAreRefused) {
  const std::string square = fixture("square.x");
  const std::string textured = fixture("textured.x");
  const std::string full = fixture("full.x");
  std::string deep = square;
  for (int i = 0; i < 40; ++i) deep += "Frame F {";
  deep += std::string(40, '}');
  const std::string cases[] = {
      // A string running over its line: assimp's own reader crashed on this one.
      edit(edit(textured, "quadrants.png beside", "quadrants.pn"), "   {Red}", "  \"{Red}"),
      edit(square, "3;0,1,2;,", "3;0,1,4;,"),             // a face names a missing vertex
      edit(square, "3;0,1,2;,", "2;0,1;,"),               // a face of two corners
      edit(square, "   4;\n   0.0;0.0;,", "   3;\n   0.0;0.0;,"),  // fewer texture coordinates than vertices
      edit(square, "   2;\n   0,\n   0;;", "   2;\n   0,\n   1;;"),  // a face names a missing material
      edit(square, "   2;\n   0,\n   0;;", "   3;\n   0,\n   0,\n   0;;"),  // more material indexes than faces
      edit(full, "    {Green}", "    {Missing}"),         // a reference to no material
      edit(square, "   {Red}\n", "   {Red}\n   {Red}\n"),  // more materials than declared
      edit(full, "    7;\n", "    6;\n"),               // vertex colours not matching their count
      edit(full, "    2;\n    4;0,0,0,0;,", "    1;\n    4;0,0,0,0;,"),  // normal faces not matching the faces
      edit(full, "    3;0,0,0;;", "    3;0,0,1;;"),      // a normal that does not exist
      edit(textured, "\"quadrants.png\"", "quadrants.png"),  // a texture name that is not a string
      edit(square, " Mesh Square", " FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }\n Mesh Square"),
      edit(square, "Mesh Square", "Skin Square"),          // its only mesh renamed: no triangles left
      edit(square, "1.0;-1.0;0.0;,", "1.0;-1.0;0.0e;,"),   // a damaged number
      edit(square, "1.0;-1.0;0.0;,", "1.0;-1e39;0.0;,"),   // a number past the float range
      square + "\nAnimationSet A { Animation B { { Root } AnimationKey { 0; 1; 0;4;1,0,0,0;;; }\n",  // not closed
      square + "\nHeader { [1]; }\n",                       // a bracket outside a template
      deep,                                                 // frames nested 40 deep
      "",
      "xof 0303txt 0032\n",
      "not a mesh at all",
      square.substr(0, square.size() / 2),
      square.substr(0, 40),
      "xof 0303txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }\n",  // index past the vertices
      "xof 0303txt 0032\nMesh M { 4000000; 0;0;0;; }\n",  // a count far past the values given
      "xof 0303txt 0016\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n",  // an unknown float size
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
