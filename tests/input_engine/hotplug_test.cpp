// Joystick hot-plug through SDL's devices, with a software joystick standing in for hardware.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/core/internal.h"
#include "engine/input/sdl/virtual_joystick.h"

namespace {

namespace in = engine::input;
namespace vj = engine::sdl::virtual_joystick;

class JoystickHotPlug : public ::testing::Test {
 protected:
  void SetUp() override { engine::detail::startInput(true); }
  void TearDown() override {
    for (int id : plugged_) vj::unplug(id);
    vj::pumpEvents();
    engine::detail::stopInput();
  }
  int plug() {
    int id = vj::plug();
    if (id >= 0) plugged_.push_back(id);
    return id;
  }
  void unplug(int id) {
    vj::unplug(id);
    std::erase(plugged_, id);
  }
  static void frame() {
    vj::pumpEvents();
    in::refresh();
  }
  std::vector<int> plugged_;
};

TEST_F(JoystickHotPlug, FollowsPlugAndUnplugAndScalesTheAxes) {
  frame();
  EXPECT_FALSE(in::joystick(0).attached);

  int id = plug();
  ASSERT_GE(id, 0) << "SDL's virtual joystick driver is missing";
  vj::setAxis(id, 0, 32767);
  vj::setAxis(id, 1, -16384);
  vj::setButton(id, 15, true);
  frame();
  in::Joystick j = in::joystick(0);
  EXPECT_TRUE(j.attached);
  EXPECT_EQ(j.x, 65535);
  EXPECT_EQ(j.y, -32768);
  EXPECT_TRUE(j.buttons[15]);
  EXPECT_FALSE(j.buttons[0]);

  // A second joystick takes the next slot; unplugging the first leaves it where it is.
  int second = plug();
  ASSERT_GE(second, 0);
  vj::setButton(second, 2, true);
  frame();
  EXPECT_TRUE(in::joystick(1).attached);
  unplug(id);
  frame();
  EXPECT_FALSE(in::joystick(0).attached);
  EXPECT_EQ(in::joystick(0).x, 0);
  EXPECT_FALSE(in::joystick(0).buttons[15]);
  EXPECT_TRUE(in::joystick(1).buttons[2]);

  // Plugged in again, a joystick fills the free first slot.
  int again = plug();
  ASSERT_GE(again, 0);
  frame();
  EXPECT_TRUE(in::joystick(0).attached);
  EXPECT_EQ(in::joystick(0).x, 0);  // at rest
}

TEST_F(JoystickHotPlug, StartingScriptedInputLeavesTheDevicesBehind) {
  int id = plug();
  ASSERT_GE(id, 0) << "SDL's virtual joystick driver is missing";
  vj::setButton(id, 1, true);
  frame();
  ASSERT_TRUE(in::joystick(0).attached);

  // The headless backend reports only what was scripted, and window events reach no device.
  engine::detail::startInput(false);
  in::scripted::clear();
  in::scripted::setKey(in::kScanC, true);
  frame();
  EXPECT_FALSE(in::joystick(0).attached);
  EXPECT_FALSE(in::joystick(0).buttons[1]);
  EXPECT_TRUE(in::keyDown(in::kScanC));
  in::scripted::clear();

  // Back on SDL's devices, the joystick still plugged in is found again.
  engine::detail::startInput(true);
  frame();
  EXPECT_TRUE(in::joystick(0).attached);
  EXPECT_TRUE(in::joystick(0).buttons[1]);
  EXPECT_FALSE(in::keyDown(in::kScanC));
}

}  // namespace
