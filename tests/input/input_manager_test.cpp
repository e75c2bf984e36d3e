// The InputManager against a stand-in device whose state each test sets directly.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/input.h"
#include "input/input_manager.h"

namespace {

using engine::input::Joystick;
using engine::input::Mouse;

struct FakeDevices {
  std::set<int> keys;
  Joystick joystick;
  Mouse mouse;
  int refreshes = 0;
};

// The single instance lives for the whole process, which lets the reader's lambdas reach it
// without capturing anything. What one test sets would therefore leak into the next without the
// reset in SetUp().
FakeDevices& fake() {
  static FakeDevices devices;
  return devices;
}

// Each function looks at the shared state when it is called, so a test can change the devices
// after the reader is installed. Only joystick 0 is backed by that state; any other index gets a
// default Joystick.
InputManager::DeviceReader fakeReader() {
  InputManager::DeviceReader reader;
  reader.refresh = [] { ++fake().refreshes; };
  reader.keyDown = [](int code) { return fake().keys.count(code) > 0; };
  reader.joystick = [](int index) { return index == 0 ? fake().joystick : Joystick{}; };
  reader.mouse = [] { return fake().mouse; };
  return reader;
}

class InputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assigning a fresh value also sets the refresh count back to 0, on which the exact count in
    // the hold test relies.
    fake() = FakeDevices{};
    input.setDeviceReader(fakeReader());
  }
  void stick(int x, int y) {
    fake().joystick.attached = true;
    fake().joystick.x = x;
    fake().joystick.y = y;
  }
  // A button's count is the number of updates in a row that found it down, and 0 once it is up.
  const std::array<int, kLogicalButtonCount>& holds() const { return input.state().holdCount; }

  InputManager input;
};

TEST_F(InputManagerTest, StickCountsOnlyBeyondTheThreshold) {
  struct Case {
    int x, y;
    std::array<int, 4> expected;  // RIGHT, DOWN, LEFT, UP
  };
  // The threshold of 1600 is itself still neutral: 1600 presses nothing, 1601 presses RIGHT.
  // Positive y is DOWN. The axes are judged separately, so a diagonal presses two buttons.
  const Case cases[] = {
      {1600, 0, {0, 0, 0, 0}},       {1601, 0, {1, 0, 0, 0}},      {-1600, 0, {0, 0, 0, 0}},
      {-1601, 0, {0, 0, 1, 0}},      {0, 1600, {0, 0, 0, 0}},      {0, 1601, {0, 1, 0, 0}},
      {0, -1600, {0, 0, 0, 0}},      {0, -1601, {0, 0, 0, 1}},     {65535, -65535, {1, 0, 0, 1}},
      {-1601, 1601, {0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.x << "," << c.y);
    // Counts carry over from one update to the next. Without the reset, UP in the ninth case would
    // read 2, because the eighth case already held it.
    input.resetInput();
    stick(c.x, c.y);
    input.update();
    EXPECT_EQ((std::array<int, 4>{holds()[kButtonRight], holds()[kButtonDown], holds()[kButtonLeft], holds()[kButtonUp]}),
              c.expected);
    // The raw position is kept even when it is too small to press a button.
    EXPECT_EQ(input.state().stickX, c.x);
    EXPECT_EQ(input.state().stickY, c.y);
  }
}

TEST_F(InputManagerTest, EachFixedKeyDrivesItsButton) {
  // The keys stand in the order of the button indices, so the loop index serves for both.
  const int keys[kLogicalButtonCount] = {
      engine::input::kScanRight, engine::input::kScanDown, engine::input::kScanLeft, engine::input::kScanUp,
      engine::input::kScanZ,     engine::input::kScanX,    engine::input::kScanC,    engine::input::kScanReturn,
  };
  for (int button = 0; button < kLogicalButtonCount; ++button) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    // Replacing the set releases the previous key as well. Its button falls back to 0 in the same
    // update that brings the new one to 1, so no reset is needed between rounds.
    fake().keys = {keys[button]};
    input.update();
    for (int other = 0; other < kLogicalButtonCount; ++other) {
      EXPECT_EQ(holds()[static_cast<std::size_t>(other)], other == button ? 1 : 0);
    }
  }
}

// Keyboard and stick are merged, and opposite directions don't cancel each other: both counts
// rise.
TEST_F(InputManagerTest, RightKeyAndStickLeftAreDownTogether) {
  fake().keys = {engine::input::kScanRight};
  stick(-40000, 0);
  input.update();
  EXPECT_EQ(holds()[kButtonRight], 1);
  EXPECT_EQ(holds()[kButtonLeft], 1);
}

TEST_F(InputManagerTest, HoldCountGrowsWhileDownAndRestartsAfterRelease) {
  // A remapped VULCAN: joystick button 5 fires it, button 0 no longer does.
  input.joyButton()[kButtonVulcan] = 5;
  fake().joystick.attached = true;
  fake().joystick.buttons[0] = true;
  fake().joystick.buttons[5] = true;
  for (int frame = 1; frame <= 3; ++frame) input.update();
  EXPECT_EQ(holds()[kButtonVulcan], 3);
  EXPECT_EQ(holds()[kButtonMissile], 0);  // MISSILE is button 1

  fake().joystick.buttons[5] = false;
  input.update();
  EXPECT_EQ(holds()[kButtonVulcan], 0);
  // The key still fires VULCAN although its joystick button was remapped, and the count starts
  // again at 1 instead of continuing from 3.
  fake().keys = {engine::input::kScanZ};
  input.update();
  EXPECT_EQ(holds()[kButtonVulcan], 1);
  // Each update refreshes the devices exactly once: three while held, one after the release and
  // one with the key.
  EXPECT_EQ(fake().refreshes, 5);
}

// A screen change clears the input in the middle of a frame: every Task after it sees
// nothing held, and a button still down at the next update reads as a new press.
TEST_F(InputManagerTest, ResetInputInTheMiddleOfAFrame) {
  fake().keys = {engine::input::kScanReturn};
  stick(30000, -2000);
  fake().mouse.x = 100;
  fake().mouse.y = 50;
  fake().mouse.wheel = 3;
  fake().mouse.held[0] = true;
  // A value other than the default 3 is needed here, or the later check couldn't tell a kept
  // mapping from a restored one.
  input.joyButton()[kButtonStart] = 9;
  for (int frame = 0; frame < 10; ++frame) input.update();
  ASSERT_EQ(holds()[kButtonStart], 10);
  ASSERT_EQ(holds()[kButtonRight], 10);

  input.resetInput();
  const InputState& later = input.state();
  EXPECT_EQ(later.holdCount, (std::array<int, kLogicalButtonCount>{}));
  EXPECT_EQ(later.mouseHold, (std::array<int, 3>{}));
  EXPECT_EQ(later.mouseX, 0);
  EXPECT_EQ(later.mouseY, 0);
  EXPECT_EQ(later.wheel, 0);
  // The stick, the key codes, the joystick buttons and the threshold stay.
  EXPECT_EQ(later.stickX, 30000);
  EXPECT_EQ(later.stickY, -2000);
  EXPECT_EQ(input.keyCode()[kButtonStart], engine::input::kScanReturn);
  EXPECT_EQ(input.joyButton()[kButtonStart], 9);
  EXPECT_EQ(input.threshold(), 1600);

  // The fake devices were not touched by the reset, so everything is still down. The counts read 1
  // and not 11, and UP is among them because -2000 lies beyond -1600.
  input.update();
  EXPECT_EQ(holds()[kButtonStart], 1);
  EXPECT_EQ(holds()[kButtonRight], 1);
  EXPECT_EQ(holds()[kButtonUp], 1);
  EXPECT_EQ(input.state().mouseHold[0], 1);
}

TEST_F(InputManagerTest, MouseButtonsPositionAndWheel) {
  // A button counts as down if it is either pushed or held, so a click too short to be seen as
  // held still registers for this frame.
  fake().mouse.pushed[1] = true;  // pushed this frame, not yet held
  fake().mouse.held[2] = true;
  fake().mouse.x = 70000;  // kept as a 16-bit value
  fake().mouse.y = -5;
  fake().mouse.wheel = 0xFFFF;  // a 16-bit movement of -1
  input.update();
  EXPECT_EQ(input.state().mouseHold, (std::array<int, 3>{0, 1, 1}));
  // 70000 doesn't fit in 16 signed bits and wraps to 70000 - 65536 = 4464.
  EXPECT_EQ(input.state().mouseX, static_cast<std::int16_t>(70000));
  EXPECT_EQ(input.state().mouseY, -5);
  EXPECT_EQ(input.state().wheel, -1);
}

// The answer comes straight from the device, not from the state of the last update. The lowest
// pressed index wins, so 3 is reported while 9 is down too, and -1 means that none is pressed.
TEST_F(InputManagerTest, FirstJoystickButtonReadsTheDeviceNow) {
  EXPECT_EQ(input.firstJoystickButton(0), -1);
  fake().joystick.buttons[9] = true;
  fake().joystick.buttons[3] = true;
  EXPECT_EQ(input.firstJoystickButton(0), 3);  // without an update in between
  fake().joystick.buttons = {};
  fake().joystick.buttons[15] = true;
  EXPECT_EQ(input.firstJoystickButton(0), 15);
  EXPECT_EQ(input.firstJoystickButton(1), -1);
}

TEST(InputManagerDefaults, KeysButtonsAndThreshold) {
  InputManager input;
  // The codes follow the button order RIGHT, DOWN, LEFT, UP, VULCAN, MISSILE, BOOST, START.
  EXPECT_EQ(input.keyCode(), (std::array<int, kLogicalButtonCount>{0xCD, 0xD0, 0xCB, 0xC8, 0x2C, 0x2D, 0x2E, 0x1C}));
  EXPECT_EQ(input.joyButton()[kButtonVulcan], 0);
  EXPECT_EQ(input.joyButton()[kButtonMissile], 1);
  EXPECT_EQ(input.joyButton()[kButtonBoost], 2);
  EXPECT_EQ(input.joyButton()[kButtonStart], 3);
  EXPECT_EQ(input.threshold(), 1600);
}

// The accessor hands out one InputManager: what one caller changes, the next one sees.
TEST(InputManagerDefaults, TheSingletonKeepsWhatIsChangedThroughIt) {
  // The shared instance outlives the test, so the mapping is saved here and put back at the end.
  const int saved = inputManager().joyButton()[kButtonVulcan];
  inputManager().joyButton()[kButtonVulcan] = 9;
  EXPECT_EQ(inputManager().joyButton()[kButtonVulcan], 9);
  inputManager().joyButton()[kButtonVulcan] = saved;
}

// The same path through the engine's scripted input, which the headless harness uses.
TEST(InputManagerEngine, ScriptedInputReachesTheButtons) {
  // The scripted state belongs to the engine and not to a manager, so it is cleared both before
  // and after to keep tests apart.
  engine::input::scripted::clear();
  engine::input::scripted::setKey(engine::input::kScanX, true);
  Joystick joystick;
  joystick.attached = true;
  joystick.x = -1601;
  engine::input::scripted::setJoystick(0, joystick);
  engine::input::refresh();
  // Asking the engine first separates the two halves of the path: a failure here lies in the
  // scripted input, a later one in the InputManager.
  ASSERT_TRUE(engine::input::keyDown(engine::input::kScanX)) << "the engine's scripted input lost the key";
  // No device reader is set on this manager, so it has to reach the engine's input by itself.
  InputManager input;
  input.update();
  EXPECT_EQ(input.state().holdCount[kButtonMissile], 1);
  EXPECT_EQ(input.state().holdCount[kButtonLeft], 1);
  EXPECT_EQ(input.state().stickX, -1601);
  engine::input::scripted::clear();
}

}  // namespace
