// Cameras: the pitch and heading of a view in 1/65,536 turns, the accumulating turn, the
// roll, and where the view and projection put points on the 320x240 screen.
#include <cmath>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/camera.h"

namespace {

namespace camera = engine::camera;
using engine::Handle;

// A world point on the 320x240 virtual screen through the camera, as actors project it.
glm::vec2 toScreen(Handle c, const glm::vec3& p) {
  const glm::vec4 clip = camera::projection(c) * camera::view(c) * glm::vec4(p, 1.0f);
  return {(clip.x / clip.w + 1.0f) * 160.0f, 120.0f - clip.y / clip.w * 120.0f};
}

class Camera : public ::testing::Test {
 protected:
  void SetUp() override {
    cam_ = camera::create();
    ASSERT_NE(cam_, engine::kNone);
    camera::setProjection(cam_, 1.0471976f, 0.1f, 2000.0f, 1.3333334f);
  }
  void TearDown() override { camera::release(cam_); }
  void look(const glm::vec3& eye, const glm::vec3& target) {
    camera::setView(cam_, eye, target);
    camera::update(cam_);
  }
  Handle cam_ = engine::kNone;
};

TEST_F(Camera, PitchAndHeadingOfAView) {
  struct Case {
    glm::vec3 eye, target;
    int pitch, heading;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, 0, 0},             // along +z
      {{0, 0, 0}, {1, 0, 0}, 0, 16384},         // a quarter turn right
      {{0, 0, 0}, {-1, 0, 0}, 0, -16384},       // a quarter turn left
      {{0, 0, 0}, {0, 0, -1}, 0, -32768},       // half a turn
      {{0, 0, 0}, {1, 0, 1}, 0, 8192},          // an eighth right
      {{0, 0, 0}, {0, 1, 1}, 8192, 0},          // looking up 45 degrees
      {{0, 0, 0}, {0, -1, 1}, -8192, 0},        // looking down 45 degrees
      {{5, 5, 5}, {4, 6, 4}, 6420, -24576},     // anywhere, up and back left
      {{0, 15, 0}, {0, 14.5f, 10}, -521, 0},    // the play camera, slightly down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.y << "," << c.target.z);
    look(c.eye, c.target);
    EXPECT_EQ(camera::pitch(cam_), c.pitch);
    EXPECT_EQ(camera::heading(cam_), c.heading);
    EXPECT_EQ(camera::eye(cam_), c.eye);
  }
}

TEST_F(Camera, TurnsAccumulateAcrossNewViewsAndTurnWhatIsSeen) {
  look({0, 15, 0}, {0, 15, 10});
  for (int i = 0; i < 10; ++i) camera::turn(cam_, -4);
  EXPECT_EQ(camera::heading(cam_), -40);
  // A new eye and target keep the turn: the game-over pan goes on while the view is set.
  look({0, 15, 0}, {0, 15, 10});
  camera::turn(cam_, -4);
  EXPECT_EQ(camera::heading(cam_), -44);
  EXPECT_EQ(camera::eye(cam_), glm::vec3(0, 15, 0));

  camera::turn(cam_, 44 + 16384);  // now a quarter turn right of +z
  camera::update(cam_);
  EXPECT_EQ(camera::heading(cam_), 16384);
  const glm::vec2 right = toScreen(cam_, {10, 15, 0});
  EXPECT_NEAR(right.x, 160.0f, 1e-3f);
  EXPECT_NEAR(right.y, 120.0f, 1e-3f);
  camera::turn(cam_, 65536 * 3);  // whole turns change nothing
  EXPECT_EQ(camera::heading(cam_), 16384);
  // The pitch is the view's, whichever way it is turned.
  look({0, 0, 0}, {0, 1, 1});
  EXPECT_EQ(camera::pitch(cam_), 8192);
}

TEST_F(Camera, APointStraightAheadIsAtTheScreenCentreAndTheAxesKeepTheirSides) {
  look({0, 15, 0}, {0, 14.5f, 10});
  const glm::vec2 ahead = toScreen(cam_, {0, 14.0f, 20});  // on the line from the eye through the target
  EXPECT_NEAR(ahead.x, 160.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 120.0f, 1e-3f);
  EXPECT_GT(toScreen(cam_, {3, 14.0f, 20}).x, 160.0f);   // +x is right
  EXPECT_LT(toScreen(cam_, {0, 17.0f, 20}).y, 120.0f);   // +y is up
  // The field of view: a point 30 degrees above the axis is at the top edge.
  look({0, 0, 0}, {0, 0, 1});
  EXPECT_NEAR(toScreen(cam_, {0, std::tan(0.5235988f) * 50.0f, 50}).y, 0.0f, 1e-2f);
  EXPECT_NEAR(toScreen(cam_, {std::tan(0.5235988f) * 50.0f * 1.3333334f, 0, 50}).x, 320.0f, 1e-2f);
}

TEST_F(Camera, DepthRunsFromMinusOneAtTheNearPlaneToOneAtTheFar) {
  look({0, 0, 0}, {0, 0, 1});
  const glm::mat4 vp = camera::projection(cam_) * camera::view(cam_);
  const glm::vec4 nearPoint = vp * glm::vec4(0, 0, 0.1f, 1), farPoint = vp * glm::vec4(0, 0, 2000.0f, 1);
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
}

TEST_F(Camera, PositiveRollTurnsThePictureClockwise) {
  look({0, 0, 0}, {0, 0, 1});
  camera::setRoll(cam_, 16384);
  camera::update(cam_);
  EXPECT_EQ(camera::roll(cam_), 16384);
  // A point right of the centre is now below it; pitch and heading do not see the roll.
  const glm::vec2 p = toScreen(cam_, {1, 0, 10});
  EXPECT_NEAR(p.x, 160.0f, 1e-2f);
  EXPECT_GT(p.y, 120.0f);
  EXPECT_EQ(camera::pitch(cam_), 0);
  EXPECT_EQ(camera::heading(cam_), 0);
  // The play's bank: the craft right of the middle rolls the view the other way.
  camera::setRoll(cam_, int(1.0f * -22.0f * 182.04445f));
  camera::update(cam_);
  EXPECT_LT(toScreen(cam_, {1, 0, 10}).y, 120.0f);
}

TEST_F(Camera, StraightUpOrDownStillGivesAUsableView) {
  look({0, 0, 0}, {0, -1, 0});
  EXPECT_EQ(camera::pitch(cam_), -16384);
  const glm::vec2 below = toScreen(cam_, {0, -10, 0});
  EXPECT_NEAR(below.x, 160.0f, 1e-3f);
  EXPECT_NEAR(below.y, 120.0f, 1e-3f);
  // Looking down, what lies ahead (+z) is at the top of the picture.
  EXPECT_LT(toScreen(cam_, {0, -10, 1}).y, 120.0f);
}

TEST(CameraHandles, CurrentCameraAndHandlesThatNameNothing) {
  const Handle a = camera::create(), b = camera::create();
  ASSERT_NE(a, b);
  camera::apply(a);
  EXPECT_EQ(camera::current(), a);
  camera::apply(engine::kNone);  // does nothing
  EXPECT_EQ(camera::current(), a);
  camera::apply(b);
  EXPECT_EQ(camera::current(), b);
  camera::release(b);
  EXPECT_EQ(camera::current(), engine::kNone);

  // A refused projection keeps the one before.
  const glm::mat4 before = camera::projection(a);
  camera::setProjection(a, 0.0f, 0.1f, 100.0f, 1.0f);
  camera::setProjection(a, 1.0f, 10.0f, 1.0f, 1.0f);
  EXPECT_EQ(camera::projection(a), before);

  for (Handle h : {engine::kNone, b, 9999}) {
    camera::setView(h, {1, 2, 3}, {4, 5, 6});
    camera::turn(h, 100);
    camera::setRoll(h, 100);
    camera::update(h);
    EXPECT_EQ(camera::pitch(h), 0);
    EXPECT_EQ(camera::heading(h), 0);
    EXPECT_EQ(camera::roll(h), 0);
    EXPECT_EQ(camera::view(h), glm::mat4(1.0f));
    EXPECT_EQ(camera::projection(h), glm::mat4(1.0f));
    camera::release(h);
  }
  camera::release(a);
}

}  // namespace
