// The background mesh is tilted 728 units about X when it becomes current.
#include <gtest/gtest.h>

#include <cmath>

#include "common/data_root_engine.h"
#include "engine/model.h"
#include "game/background.h"

namespace {

class Background : public testsupport::DataRootEngine {};

TEST_F(Background, SetUpTiltsAbout4DegreesAboutX) {
  writeFile("mesh/bg.x",
            "xof 0303txt 0032\nMesh {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n}\n");
  startEngine();
  const engine::Handle model = engine::model::createFromFile("mesh/bg.x");
  ASSERT_NE(model, engine::kNone);
  engine::model::setPosition(model, {5, 6, 7});
  engine::model::turn(model, 0, 4000, 0);
  setUpBackground(model);
  const glm::mat4 m = engine::model::world(model);
  const float angle = 728.0f / 65536.0f * 6.2831853f;
  // Earlier position and turns are gone: only the tilt about X is left, by +728 units (the
  // mesh's up axis leans toward +Z, away from the camera), not by -728 or any other angle.
  EXPECT_NEAR(m[0][0], 1.0f, 1e-5f);
  EXPECT_NEAR(m[0][2], 0.0f, 1e-6f);
  EXPECT_NEAR(m[2][0], 0.0f, 1e-6f);
  EXPECT_NEAR(m[1][1], std::cos(angle), 1e-5f);
  EXPECT_NEAR(m[1][2], std::sin(angle), 1e-5f);
  EXPECT_NEAR(m[2][1], -std::sin(angle), 1e-5f);
  EXPECT_NEAR(m[2][2], std::cos(angle), 1e-5f);
  EXPECT_NEAR(m[3][0], 0.0f, 1e-6f);
  EXPECT_NEAR(m[3][1], 0.0f, 1e-6f);
  EXPECT_NEAR(m[3][2], 0.0f, 1e-6f);
  engine::model::release(model);
}

}  // namespace
