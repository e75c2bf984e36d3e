// The stage backgrounds the build ships: each of mesh/bg01.x ... mesh/bg18.x is read by our
// own .x reader with the texture it names beside it, the dome closes around the eye with no
// hole, and every texture joins itself where it repeats around the dome.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "content/support/shipped_pack.h"
#include "engine/video/model_loader.h"
#include "engine/video/video_families.h"

namespace {

struct LoadedSky {
  bool parsed = false;
  std::string why;
  std::vector<std::string> texturesAsked;  // resolved paths, in the order the reader asked
  engine::detail::ModelData model;
};

std::string stageFile(int stage, const char* ext) {
  char name[32];
  std::snprintf(name, sizeof name, "mesh/bg%02d.%s", stage, ext);
  return name;
}

// Reads a shipped mesh from the pack as the game does, its textures from the pack too.
LoadedSky loadSky(const std::vector<pack::Entry>& pack, int stage) {
  LoadedSky sky;
  const std::string meshName = stageFile(stage, "x");
  const pack::Entry* mesh = content_test::findEntry(pack, meshName);
  if (mesh == nullptr) {
    sky.why = meshName + " is not in the pack";
    return sky;
  }
  const auto loader = [&](const std::string& written, engine::detail::Pixels& out) {
    const std::string path = engine::detail::resolveTexturePath(meshName, written);
    sky.texturesAsked.push_back(path);
    const pack::Entry* png = content_test::findEntry(pack, path);
    return png != nullptr && engine::detail::decodeImage(png->bytes.data(), png->bytes.size(), out);
  };
  sky.parsed = engine::detail::parseXModel(mesh->bytes.data(), mesh->bytes.size(), loader, sky.model, &sky.why);
  return sky;
}

// The eighteen skies, read once for every test of this file.
class Skies : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::vector<pack::Entry>* pack = content_test::shippedPack(&error);
    ASSERT_NE(pack, nullptr) << error;
    static const std::vector<LoadedSky> skies = [pack] {
      std::vector<LoadedSky> all;
      for (int stage = 1; stage <= 18; ++stage) all.push_back(loadSky(*pack, stage));
      return all;
    }();
    skies_ = &skies;
  }
  const LoadedSky& sky(int stage) const { return (*skies_)[std::size_t(stage - 1)]; }
  const std::vector<LoadedSky>* skies_ = nullptr;
};

TEST_F(Skies, EveryStageMeshLoadsWithItsOwnTexture) {
  std::set<std::uint64_t> distinct;  // FNV-1a of each texture's texels
  for (int stage = 1; stage <= 18; ++stage) {
    SCOPED_TRACE(stageFile(stage, "x"));
    const LoadedSky& sky = this->sky(stage);
    ASSERT_TRUE(sky.parsed) << sky.why;
    EXPECT_EQ(sky.texturesAsked, std::vector<std::string>{stageFile(stage, "png")});
    ASSERT_EQ(sky.model.meshes.size(), 1u);
    ASSERT_EQ(sky.model.textures.size(), 1u);
    EXPECT_EQ(sky.model.meshes[0].textureIndex, 0);
    const engine::detail::Pixels& texture = sky.model.textures[0];
    // Sharp enough near the horizon, small enough for the pack.
    EXPECT_GE(texture.width, 512);
    EXPECT_LE(texture.width * texture.height, 1024 * 512);
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : texture.rgba) h = (h ^ b) * 1099511628211ull;
    distinct.insert(h);
  }
  EXPECT_EQ(distinct.size(), 18u) << "each stage has a sky of its own";
}

// The triangles seen from the eye add up to the whole sphere of directions, once: no hole
// shows black, no part is covered twice, and every face turns the same way. Every vertex
// lies well inside the game's far plane (2,000) and far beyond its near plane.
TEST_F(Skies, DomeClosesAroundTheEye) {
  for (int stage = 1; stage <= 18; ++stage) {
    SCOPED_TRACE(stageFile(stage, "x"));
    const LoadedSky& sky = this->sky(stage);
    ASSERT_TRUE(sky.parsed) << sky.why;
    const engine::detail::MeshData& mesh = sky.model.meshes[0];
    double smallest = 1e9, largest = 0;
    for (const engine::detail::Vertex& v : mesh.vertices) {
      const double r = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
      smallest = std::min(smallest, r);
      largest = std::max(largest, r);
    }
    EXPECT_GT(smallest, 100.0);
    EXPECT_LT(largest, 1500.0);
    // Signed solid angles (Van Oosterom and Strackee).
    double total = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      double p[3][3];
      for (int k = 0; k < 3; ++k) {
        const engine::detail::Vertex& v = mesh.vertices[mesh.indices[i + k]];
        const double r = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
        p[k][0] = v.x / r;
        p[k][1] = v.y / r;
        p[k][2] = v.z / r;
      }
      auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
      const double cross[3] = {p[1][1] * p[2][2] - p[1][2] * p[2][1], p[1][2] * p[2][0] - p[1][0] * p[2][2],
                               p[1][0] * p[2][1] - p[1][1] * p[2][0]};
      const double triple = dot(p[0], cross);
      const double denominator = 1 + dot(p[0], p[1]) + dot(p[1], p[2]) + dot(p[2], p[0]);
      total += 2 * std::atan2(triple, denominator);
    }
    EXPECT_NEAR(std::fabs(total), 4 * std::numbers::pi, 0.01);
  }
}

// The texture is laid twice around the dome: its last column meets its first. A seam would
// show as a line straight up the sky; it may differ no more than neighbouring columns do.
TEST_F(Skies, TextureJoinsItselfAroundTheDome) {
  for (int stage = 1; stage <= 18; ++stage) {
    SCOPED_TRACE(stageFile(stage, "png"));
    const LoadedSky& sky = this->sky(stage);
    ASSERT_TRUE(sky.parsed) << sky.why;
    const engine::detail::Pixels& t = sky.model.textures[0];
    auto columnDifference = [&](int a, int b) {
      double sum = 0;
      for (int y = 0; y < t.height; ++y) {
        for (int c = 0; c < 3; ++c) {
          sum += std::abs(int(t.rgba[(std::size_t(y) * t.width + a) * 4 + c]) -
                          int(t.rgba[(std::size_t(y) * t.width + b) * 4 + c]));
        }
      }
      return sum / (t.height * 3);
    };
    double neighbours = 0;
    for (int x = 1; x < t.width; ++x) neighbours += columnDifference(x - 1, x);
    neighbours /= t.width - 1;
    EXPECT_LE(columnDifference(t.width - 1, 0), 3 * neighbours + 1.0);
  }
}

}  // namespace
