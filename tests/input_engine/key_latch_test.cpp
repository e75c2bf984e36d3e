// Presses shorter than a frame: SDL's devices report a key or joystick button pressed since
// the previous refresh as down in that refresh, and the InputManager counts it held for one
// frame.
#include <gtest/gtest.h>

#include "engine/core/internal.h"
#include "engine/input.h"
#include "engine/input/sdl/synthetic_events.h"
#include "engine/input/sdl/virtual_joystick.h"
#include "input/input_manager.h"

namespace {

namespace in = engine::input;
namespace se = engine::sdl::synthetic_events;
namespace vj = engine::sdl::virtual_joystick;

class ShortPresses : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::detail::startInput(true);
    inputManager() = InputManager{};
  }
  void TearDown() override {
    if (joystick_ >= 0) vj::unplug(joystick_);
    vj::pumpEvents();
    engine::detail::stopInput();
    inputManager() = InputManager{};
  }
  // One frame as the FrameLoop has it: the window's events, then the InputManager's update.
  static void frame() {
    vj::pumpEvents();
    inputManager().update();
  }
  int joystick_ = -1;
};

TEST_F(ShortPresses, AKeyTappedBetweenTwoFramesIsDownForOneFrame) {
  frame();
  ASSERT_TRUE(se::gameKey(in::kScanZ, true, false));
  ASSERT_TRUE(se::gameKey(in::kScanZ, false, false));
  frame();
  EXPECT_EQ(inputManager().state().holdCount[kButtonVulcan], 1);
  EXPECT_TRUE(in::keyDown(in::kScanZ));
  frame();
  EXPECT_EQ(inputManager().state().holdCount[kButtonVulcan], 0);

  // Two taps in one frame are one press; a key's auto-repeat is no press at all.
  for (bool down : {true, false, true, false}) ASSERT_TRUE(se::gameKey(in::kScanReturn, down, false));
  frame();
  EXPECT_EQ(inputManager().state().holdCount[kButtonStart], 1);
  frame();
  EXPECT_EQ(inputManager().state().holdCount[kButtonStart], 0);
  ASSERT_TRUE(se::gameKey(in::kScanReturn, true, true));
  frame();
  EXPECT_EQ(inputManager().state().holdCount[kButtonStart], 0);
}

TEST_F(ShortPresses, AJoystickButtonTappedBetweenTwoFramesIsDownForOneFrame) {
  joystick_ = vj::plug();
  ASSERT_GE(joystick_, 0) << "SDL's virtual joystick driver is missing";
  frame();
  // Down and up again with a pass of the events in between, all before the next frame.
  vj::setButton(joystick_, 0, true);
  vj::pumpEvents();
  vj::setButton(joystick_, 0, false);
  frame();
  EXPECT_EQ(inputManager().state().holdCount[kButtonVulcan], 1);
  frame();
  EXPECT_EQ(inputManager().state().holdCount[kButtonVulcan], 0);
  // Held over frames, the count goes on as before.
  vj::setButton(joystick_, 0, true);
  for (int i = 1; i <= 3; ++i) {
    frame();
    EXPECT_EQ(inputManager().state().holdCount[kButtonVulcan], i);
  }
}

}  // namespace
