// Keyboard scan codes, joystick axis scaling and the scripted input of the headless backend.
#include <gtest/gtest.h>

#include <map>

#include "engine/input.h"
#include "engine/core/internal.h"
#include "engine/input/scancodes.h"
#include "engine/input/sdl/input_devices.h"

namespace {

namespace in = engine::input;

// Looks up each scan code and compares the result with a literal USB HID usage id, so a wrong
// table entry fails under the key's name. The pair 0x38 and 0xB8 shows that the right-hand twin of
// a key is its own code, 0x80 higher, and must not fold onto the left one.
TEST(ScanCodes, TheGameKeysMapToTheirSdlKeys) {
  // SDL scancodes are USB HID usage ids.
  struct Case {
    int scanCode;
    int hid;
    const char* key;
  };
  const Case cases[] = {
      {in::kScanRight, 79, "Right"}, {in::kScanLeft, 80, "Left"}, {in::kScanDown, 81, "Down"},
      {in::kScanUp, 82, "Up"},       {in::kScanZ, 29, "Z"},       {in::kScanX, 27, "X"},
      {in::kScanC, 6, "C"},          {in::kScanReturn, 40, "Enter"},
      {0x01, 41, "Escape"},          {0x3B, 58, "F1"},            {0x1E, 4, "A"},
      {0x02, 30, "1"},               {0x0B, 39, "0"},             {0x39, 44, "Space"},
      {0x9C, 88, "keypad Enter"},    {0x38, 226, "left Alt"},     {0xB8, 230, "right Alt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(in::sdlScancodeFor(c.scanCode), c.hid);
  }
}

// Walks the whole code range and builds the reverse map. emplace keeps the earlier entry when an
// SDL key is already taken, so on a clash it->second is the first code and the message can name
// both.
TEST(ScanCodes, TableIsOneToOneAndBounded) {
  std::map<int, int> seen;  // SDL key -> scan code
  int mapped = 0;
  for (int code = 0; code < in::kScanCodes; ++code) {
    int sdl = in::sdlScancodeFor(code);
    // 0 means that the code has no SDL key. Without this skip the unmapped codes would all collide
    // on key 0.
    if (sdl == 0) continue;
    ++mapped;
    auto [it, fresh] = seen.emplace(sdl, code);
    EXPECT_TRUE(fresh) << "scan codes " << it->second << " and " << code << " share SDL key " << sdl;
  }
  EXPECT_GE(mapped, 104);  // at least a full standard keyboard
  EXPECT_EQ(in::sdlScancodeFor(0), 0);
  EXPECT_EQ(in::sdlScancodeFor(-1), 0);
  EXPECT_EQ(in::sdlScancodeFor(256), 0);
}

// The expected values fit v * 65535 / 32767 cut toward zero: 16384 gives 32768.5 and so 32768.
// Plain doubling would end at 65534 and miss the full range.
TEST(JoystickAxes, ScaleToTheFullRangeWithZeroAtRest) {
  EXPECT_EQ(engine::sdl::scaleAxis(0), 0);
  EXPECT_EQ(engine::sdl::scaleAxis(32767), 65535);
  EXPECT_EQ(engine::sdl::scaleAxis(-32767), -65535);
  // The negative side of a 16-bit axis has one more step than the positive; unclamped, the same
  // ratio would give -65537.
  EXPECT_EQ(engine::sdl::scaleAxis(-32768), -65535);  // clamped
  EXPECT_EQ(engine::sdl::scaleAxis(16384), 32768);
  // The input manager's dead zone is 1600: a small deflection lands just past it.
  EXPECT_EQ(engine::sdl::scaleAxis(800), 1600);
  EXPECT_EQ(engine::sdl::scaleAxis(801), 1602);
}

// Runs each test on the headless backend. The script is reached through free functions and not
// owned by the fixture, so it is cleared on both sides to keep one test's keys out of the next.
class ScriptedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::detail::startInput(false);
    in::scripted::clear();
  }
  void TearDown() override {
    in::scripted::clear();
    engine::detail::stopInput();
  }
};

// setKey only changes the script; refresh is what makes the change visible to keyDown.
TEST_F(ScriptedInput, KeysAppearAtTheNextRefreshAndStay) {
  in::scripted::setKey(in::kScanZ, true);
  in::scripted::setKey(in::kScanRight, true);
  EXPECT_FALSE(in::keyDown(in::kScanZ));  // not before the refresh
  in::refresh();
  EXPECT_TRUE(in::keyDown(in::kScanZ));
  EXPECT_TRUE(in::keyDown(in::kScanRight));
  EXPECT_FALSE(in::keyDown(in::kScanX));
  in::refresh();
  EXPECT_TRUE(in::keyDown(in::kScanZ));  // held until changed

  in::scripted::setKey(in::kScanZ, false);
  in::refresh();
  EXPECT_FALSE(in::keyDown(in::kScanZ));
  EXPECT_TRUE(in::keyDown(in::kScanRight));

  // Out-of-range codes are ignored both ways.
  in::scripted::setKey(300, true);
  in::scripted::setKey(-1, true);
  in::refresh();
  EXPECT_FALSE(in::keyDown(300));
  EXPECT_FALSE(in::keyDown(-1));
}

TEST_F(ScriptedInput, JoystickRoundTripAndAbsentJoysticksReadZero) {
  in::Joystick stick;
  stick.attached = true;
  stick.x = -40000;
  stick.y = 1601;
  stick.buttons[3] = true;
  stick.buttons[15] = true;
  in::scripted::setJoystick(0, stick);

  in::Joystick ghost;  // not attached: whatever else it says is not reported
  ghost.x = 5000;
  ghost.buttons[0] = true;
  in::scripted::setJoystick(1, ghost);
  in::refresh();

  in::Joystick j0 = in::joystick(0);
  EXPECT_TRUE(j0.attached);
  EXPECT_EQ(j0.x, -40000);
  EXPECT_EQ(j0.y, 1601);
  EXPECT_EQ(j0.buttons, stick.buttons);

  // Slot 1 holds the ghost and the others were never set; -1 and 1000 show that an index outside
  // the slots reads as an absent joystick.
  for (int index : {1, 2, 7, 8, -1, 1000}) {
    SCOPED_TRACE(index);
    in::Joystick j = in::joystick(index);
    EXPECT_FALSE(j.attached);
    EXPECT_EQ(j.x, 0);
    EXPECT_EQ(j.y, 0);
    EXPECT_EQ(j.buttons, (std::array<bool, in::kJoystickButtons>{}));
  }

  // Unplugging: the next refresh reads zeros.
  in::scripted::setJoystick(0, in::Joystick{});
  in::refresh();
  EXPECT_FALSE(in::joystick(0).attached);
  EXPECT_EQ(in::joystick(0).x, 0);
}

// The script sets only held; pushed and released come from comparing held with the previous
// refresh, so each lasts for one refresh.
TEST_F(ScriptedInput, MouseEdgesAndWheelAreReportedOnce) {
  in::Mouse m;
  m.x = 100;
  m.y = -20;
  m.wheel = 3;
  m.held[0] = true;
  in::scripted::setMouse(m);

  in::refresh();
  in::Mouse first = in::mouse();
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.y, -20);
  EXPECT_EQ(first.wheel, 3);
  EXPECT_TRUE(first.held[0]);
  EXPECT_TRUE(first.pushed[0]);
  EXPECT_FALSE(first.released[0]);

  in::refresh();
  in::Mouse second = in::mouse();
  EXPECT_EQ(second.x, 100);
  // The script was not touched in between: the refresh used up the wheel's 3, while position and
  // held buttons persist.
  EXPECT_EQ(second.wheel, 0);  // movement since the previous refresh only
  EXPECT_TRUE(second.held[0]);
  EXPECT_FALSE(second.pushed[0]);

  m.held[0] = false;
  // m still carries the 3 from above; zeroing it leaves the button as the only change.
  m.wheel = 0;
  in::scripted::setMouse(m);
  in::refresh();
  EXPECT_TRUE(in::mouse().released[0]);
  EXPECT_FALSE(in::mouse().held[0]);
  in::refresh();
  EXPECT_FALSE(in::mouse().released[0]);
}

TEST_F(ScriptedInput, ClearEmptiesEverything) {
  in::scripted::setKey(in::kScanReturn, true);
  in::Joystick stick;
  stick.attached = true;
  stick.buttons[0] = true;
  in::scripted::setJoystick(0, stick);
  in::Mouse m;
  m.held[1] = true;
  in::scripted::setMouse(m);
  in::refresh();
  // Proves that the script had arrived; otherwise the checks after clear could pass on input that
  // was never there.
  ASSERT_TRUE(in::keyDown(in::kScanReturn));

  in::scripted::clear();
  // As with the setters, the cleared state is read after a refresh.
  in::refresh();
  EXPECT_FALSE(in::keyDown(in::kScanReturn));
  EXPECT_FALSE(in::joystick(0).attached);
  EXPECT_FALSE(in::mouse().held[1]);
}

}  // namespace
