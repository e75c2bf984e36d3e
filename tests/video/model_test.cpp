// Models on the headless backend: loading through the file layer, one draw call per mesh,
// and refusal of missing or damaged files.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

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

}  // namespace
