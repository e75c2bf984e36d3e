// Models on the headless backend: loading through the file layer, one draw call per mesh,
// refusal of missing or damaged files, and the world transform's parts.
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/model.h"
#include "engine/recorder.h"
#include "video/support/headless.h"

namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(VT_TEST_FIXTURES) + "/xmesh/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  return {s.begin(), s.end()};
}

class Model : public vttest::HeadlessEngine {};

TEST_F(Model, LoadsThroughTheFileLayerAndDrawsOncePerMesh) {
  writeFile("mesh/full.x", fixture("full.x"));
  const engine::Handle model = engine::model::createFromFile("mesh/full.x");
  ASSERT_NE(model, engine::kNone);
  EXPECT_EQ(engine::model::meshCount(model), 2);
  engine::record::setRecording(true);
  engine::app::present();
  engine::model::updateTransform(model);
  engine::model::render(model);
  engine::app::present();
  EXPECT_EQ(engine::app::drawCallsLastFrame(), 2);
  ASSERT_EQ(engine::record::calls().size(), 1u);
  EXPECT_EQ(engine::record::calls()[0].kind, engine::record::Kind::ModelRender);
  EXPECT_EQ(engine::record::calls()[0].handle, model);
  engine::model::release(model);
  EXPECT_EQ(engine::model::meshCount(model), 0);
}

TEST_F(Model, MissingOrDamagedFilesGiveNone) {
  auto truncated = fixture("square.x");
  truncated.resize(truncated.size() / 3);
  writeFile("mesh/truncated.x", truncated);
  writeFile("mesh/empty.x", {});
  EXPECT_EQ(engine::model::createFromFile("mesh/missing.x"), engine::kNone);
  EXPECT_EQ(engine::model::createFromFile("mesh/truncated.x"), engine::kNone);
  EXPECT_EQ(engine::model::createFromFile("mesh/empty.x"), engine::kNone);
  // A texture that cannot be found leaves the mesh untextured, not refused.
  writeFile("mesh/textured.x", fixture("textured.x"));
  EXPECT_NE(engine::model::createFromFile("mesh/textured.x"), engine::kNone);
  engine::model::render(engine::kNone);
  engine::model::setPosition(engine::kNone, {1, 2, 3});
  engine::model::release(engine::kNone);
}

// An exporter's file with its texture in a folder beside it, written with a backslash.
TEST_F(Model, ExporterFileLoadsWithItsTexture) {
  writeFile("mesh/crate.x", fixture("crate.x"));
  writeFile("mesh/maps/crate.png", vttest::encodePng(2, 2, vttest::solidPixels(2, 2, 0xFF00FF00u)));
  std::vector<std::string> lines;
  engine::setLogObserver([&](const std::string& line) { lines.push_back(line); });
  const engine::Handle model = engine::model::createFromFile("mesh/crate.x");
  engine::setLogObserver(nullptr);
  ASSERT_NE(model, engine::kNone);
  EXPECT_EQ(engine::model::meshCount(model), 2);
  EXPECT_TRUE(lines.empty()) << lines.front();
  engine::model::release(model);
}

TEST_F(Model, BinaryAndCompressedFilesAreRefusedWithTheirName) {
  writeFile("mesh/bin.x", {'x', 'o', 'f', ' ', '0', '3', '0', '3', 'b', 'i', 'n', ' ', '0', '0', '3', '2', 1, 0});
  writeFile("mesh/zip.x", {'x', 'o', 'f', ' ', '0', '3', '0', '3', 't', 'z', 'i', 'p', '0', '0', '3', '2', 1, 0});
  std::vector<std::string> lines;
  engine::setLogObserver([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(engine::model::createFromFile("mesh/bin.x"), engine::kNone);
  EXPECT_EQ(engine::model::createFromFile("mesh/zip.x"), engine::kNone);
  engine::setLogObserver(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("mesh/bin.x"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("binary"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("mesh/zip.x"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("compressed"), std::string::npos) << lines[1];
}

// Where the world transform takes a point of the model, written out with sines and
// cosines rather than through the matrices the engine uses.
glm::vec3 placed(engine::Handle model, const glm::vec3& p) {
  return glm::vec3(engine::model::world(model) * glm::vec4(p, 1.0f));
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(Model, TurnsAddUpAndResetClearsEveryPart) {
  writeFile("mesh/square.x", fixture("square.x"));
  const engine::Handle model = engine::model::createFromFile("mesh/square.x");
  ASSERT_NE(model, engine::kNone);
  using engine::model::turn;
  using engine::model::updateTransform;
  using engine::model::resetTransform;

  // The background's set-up: 728 units (about 4 degrees) about x tips +z down and +y away.
  const float a = float(728 * 2 * std::numbers::pi / 65536);
  resetTransform(model);
  turn(model, 728, 0, 0);
  updateTransform(model);
  expectNear(placed(model, {0, 0, 10}), {0, -10 * std::sin(a), 10 * std::cos(a)});
  expectNear(placed(model, {0, 1, 0}), {0, std::cos(a), std::sin(a)});
  expectNear(placed(model, {3, 0, 0}), {3, 0, 0});

  // Then moved to an eye and scaled: scale, turn, move, in that order.
  engine::model::setPosition(model, {1, 2, 3});
  engine::model::setScale(model, {2, 2, 2});
  updateTransform(model);
  expectNear(placed(model, {0, 0, 10}), glm::vec3(1, 2, 3) + 2.0f * glm::vec3(0, -10 * std::sin(a), 10 * std::cos(a)));

  // Turns add up, whole turns drop out, and x is turned before y: (0, 1, 0) goes to +z
  // by the quarter about x, then to +x by the quarter about y.
  resetTransform(model);
  turn(model, 8192, 0, 0);
  turn(model, 65536 + 8192, 0, 0);
  updateTransform(model);
  expectNear(placed(model, {0, 1, 0}), {0, 0, 1});
  resetTransform(model);
  turn(model, 16384, 16384, 0);
  updateTransform(model);
  expectNear(placed(model, {0, 1, 0}), {1, 0, 0});
  resetTransform(model);
  turn(model, 0, 0, 16384);  // about z: +x towards +y
  updateTransform(model);
  expectNear(placed(model, {1, 0, 0}), {0, 1, 0});

  // A reset leaves no turn, move or scale behind, even before the next rebuild.
  engine::model::setPosition(model, {5, 5, 5});
  resetTransform(model);
  EXPECT_EQ(engine::model::world(model), glm::mat4(1.0f));
  updateTransform(model);
  EXPECT_EQ(engine::model::world(model), glm::mat4(1.0f));

  engine::model::release(model);
  EXPECT_EQ(engine::model::world(model), glm::mat4(1.0f));
  turn(engine::kNone, 1, 2, 3);
  resetTransform(engine::kNone);
}

}  // namespace
