// The menu widget: cursor moves over disabled items, list and slider steps, joystick-button
// items, the result flags, and how a menu draws itself.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/resource_bank.h"
#include "app/task.h"
#include "app/task_list.h"
#include "frontend/menu/menu.h"
#include "frontend/support/frontend_fixture.h"

namespace {

using Hold = std::array<int, kLogicalButtonCount>;

Hold pressed(std::initializer_list<LogicalButton> buttons, int count = 1) {
  Hold h{};
  for (LogicalButton b : buttons) h[static_cast<std::size_t>(b)] = count;
  return h;
}

// A plain menu whose items are enabled as `enabled` says.
Menu plainMenu(const std::vector<bool>& enabled) {
  Menu menu;
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    MenuItem& item = menu.append(std::make_unique<MenuItem>(static_cast<int>(8 * i), 0, MenuItem::kPlain,
                                                            "ITEM" + std::to_string(i), 0, 0));
    item.enabled = enabled[i];
  }
  return menu;
}

TEST(MenuCursor, SkipsDisabledItemsInTheDirectionOfTravelAndWraps) {
  struct Case {
    std::vector<bool> enabled;
    int start;
    LogicalButton button;
    int expected;
  };
  const Case cases[] = {
      {{false, true, true}, 0, kButtonDown, 1},                 // the first item disabled: the cursor starts on it
      {{false, true, true}, 0, kButtonUp, 2},                   // wraps below 0
      {{true, true, false}, 1, kButtonDown, 0},                 // wraps past the end over a disabled item
      {{true, false, false, true}, 0, kButtonDown, 3},          // several in a row
      {{true, false, false, true}, 3, kButtonUp, 0},
      {{true, true, true, false, true}, 2, kButtonDown, 4},     // the title's locked EXTRA MENU
      {{true, true, true, false, true}, 4, kButtonUp, 2},
  };
  for (const Case& c : cases) {
    Menu menu = plainMenu(c.enabled);
    menu.cursor = c.start;
    EXPECT_EQ(menu.update(pressed({c.button}), -1), Menu::kMoved);
    EXPECT_EQ(menu.cursor, c.expected) << "from " << c.start;
  }
}

TEST(MenuCursor, UpThenDownInOneFrameAndHeldButtonsDoNotMove) {
  Menu menu = plainMenu({true, true, false, true});
  menu.cursor = 1;
  // UP to 0, then DOWN back to 1.
  EXPECT_EQ(menu.update(pressed({kButtonUp, kButtonDown}), -1), Menu::kMoved);
  EXPECT_EQ(menu.cursor, 1);
  EXPECT_EQ(menu.update(pressed({kButtonDown}, 2), -1), 0);
  EXPECT_EQ(menu.cursor, 1);
}

TEST(MenuCursor, AMenuWithoutAnEnabledItemIsMalformedAndStillEnds) {
  Menu none = plainMenu({false, false});
  EXPECT_FALSE(none.wellFormed());
  none.update(pressed({kButtonDown}), -1);  // bounded: returns
  EXPECT_FALSE(plainMenu({false, true}).wellFormed());  // the cursor starts on a disabled item
  EXPECT_TRUE(plainMenu({true, false}).wellFormed());
  Menu emptyList;
  emptyList.append(std::make_unique<MenuItem>(0, 0, MenuItem::kList, "LIST", 0, 0));
  EXPECT_FALSE(emptyList.wellFormed());
}

TEST(MenuValues, AListStepsOncePerPressAndWraps) {
  Menu menu;
  MenuItem& list = menu.append(std::make_unique<MenuItem>(0, 0, MenuItem::kList, "LIST", 0, 0));
  for (const char* o : {"A", "B", "C"}) list.addOption(o);
  std::vector<int> right, left;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(menu.update(pressed({kButtonRight}), -1), Menu::kChanged);
    right.push_back(list.value);
  }
  for (int i = 0; i < 3; ++i) {
    menu.update(pressed({kButtonLeft}), -1);
    left.push_back(list.value);
  }
  EXPECT_EQ(right, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
  // Held: no repeat.
  for (int c = 2; c < 40; ++c) EXPECT_EQ(menu.update(pressed({kButtonRight}, c), -1), 0);
  EXPECT_EQ(list.value, 0);
  // A list of one option wraps within it and still reports a change.
  MenuItem single(0, 0, MenuItem::kList, "ONE", 0, 0);
  single.addOption("1");
  EXPECT_TRUE(single.increase(1));
  EXPECT_TRUE(single.decrease(1));
  EXPECT_EQ(single.value, 0);
}

TEST(MenuValues, ASliderRepeatsOnFrames1And10_12_14AndStopsAtItsBounds) {
  struct Case {
    int heldFrames, value;
  };
  // 1 + (n - 8) / 2 steps after n frames of holding, n of at least 10.
  const Case cases[] = {{1, 51}, {9, 51}, {10, 52}, {11, 52}, {12, 53}, {20, 57}, {30, 62}};
  for (const Case& c : cases) {
    MenuItem slider(0, 0, MenuItem::kSlider, "VOLUME", 0, 0, 100, 8, 100, 0);
    slider.value = 50;
    for (int n = 1; n <= c.heldFrames; ++n) slider.increase(n);
    EXPECT_EQ(slider.value, c.value) << c.heldFrames << " frames";
  }
  MenuItem slider(0, 0, MenuItem::kSlider, "VOLUME", 0, 0, 100, 8, 100, 0);
  slider.value = 99;
  std::vector<int> changedOn;
  for (int n = 1; n <= 14; ++n) {
    if (slider.increase(n)) changedOn.push_back(n);
  }
  // Every repeat frame reports a change, also at the bound.
  EXPECT_EQ(changedOn, (std::vector<int>{1, 10, 12, 14}));
  EXPECT_EQ(slider.value, 100);
  slider.value = 0;
  EXPECT_TRUE(slider.decrease(1));
  EXPECT_EQ(slider.value, 0);
}

TEST(MenuDecisions, VulcanDecidesAndJoystickItemsAssignAtOnce) {
  Menu menu;
  menu.append(std::make_unique<MenuItem>(0, 0, MenuItem::kPlain, "PLAIN", 0, 0));
  MenuItem& button = menu.append(std::make_unique<MenuItem>(8, 0, MenuItem::kJoystickButton, "VULCAN", 96, 0));
  // Moving and choosing in one frame: both flags, so a screen acting on exactly 2 does nothing.
  EXPECT_EQ(menu.update(pressed({kButtonVulcan}), -1), Menu::kDecided);
  EXPECT_EQ(menu.takeDecision(), 0);
  EXPECT_EQ(menu.takeDecision(), -1);  // read once
  EXPECT_EQ(menu.update(pressed({kButtonDown, kButtonVulcan}), 3), Menu::kMoved | Menu::kDecided);
  // On the button item: the held joystick button is its value, VULCAN chooses nothing.
  EXPECT_EQ(button.value, 3);
  EXPECT_EQ(menu.takeDecision(), -1);
  EXPECT_EQ(menu.update(pressed({kButtonVulcan}), -1), 0);
  EXPECT_EQ(menu.update(Hold{}, 15), Menu::kDecided);
  EXPECT_EQ(button.value, 15);
}

TEST(MenuDecisions, StartDecidesAsVulcanDoesExceptOnAJoystickItem) {
  Menu menu;
  menu.append(std::make_unique<MenuItem>(0, 0, MenuItem::kPlain, "PLAIN", 0, 0));
  menu.append(std::make_unique<MenuItem>(8, 0, MenuItem::kJoystickButton, "VULCAN", 96, 0));
  EXPECT_EQ(menu.update(pressed({kButtonStart}), -1), Menu::kDecided);
  EXPECT_EQ(menu.takeDecision(), 0);
  EXPECT_EQ(menu.update(pressed({kButtonStart}, 2), -1), 0);  // held, not pressed
  // Moving and choosing in one frame: both flags, as with VULCAN.
  menu.cursor = 1;
  EXPECT_EQ(menu.update(pressed({kButtonDown, kButtonStart}), -1), Menu::kMoved | Menu::kDecided);
  EXPECT_EQ(menu.takeDecision(), 0);
  EXPECT_EQ(menu.update(pressed({kButtonDown, kButtonStart}), -1), Menu::kMoved);  // onto the joystick item
  EXPECT_EQ(menu.takeDecision(), -1);
}

class MenuDraw : public fronttest::FrontendFrame {};

// A screen that updates its menu with the InputManager's buttons, as the menu screens do.
class MenuScreen : public Task {
 public:
  MenuScreen() {
    menu.append(std::make_unique<MenuItem>(0, 0, MenuItem::kPlain, "MOVE METHOD", 0, 0));
    menu.append(std::make_unique<MenuItem>(8, 0, MenuItem::kJoystickButton, "VULCAN", 96, 0)).value = 0;
    menu.append(std::make_unique<MenuItem>(16, 0, MenuItem::kPlain, "SAVE", 0, 0));
  }
  bool update() override {
    flags.push_back(menu.update(inputManager().state().holdCount));
    return false;
  }
  void draw() override {}
  const char* name() const override { return "MenuScreen"; }

  Menu menu;
  std::vector<int> flags;
};

class MenuInput : public fronttest::FrontendFrame {};

// The joystick button held in the frame in which the cursor comes onto a joystick item is
// that item's at once; the item the cursor leaves keeps its button.
TEST_F(MenuInput, TheCursorTakesTheJoystickButtonInTheFrameItArrives) {
  auto owned = std::make_unique<MenuScreen>();
  MenuScreen& screen = *owned;
  taskList().append(std::move(owned));
  hold({kButtonDown}, 9);  // button 9 is none of the four the player's buttons use
  frames(1);
  EXPECT_EQ(screen.menu.cursor, 1);
  EXPECT_EQ(screen.menu.item(1).value, 9);
  EXPECT_EQ(screen.flags.back(), Menu::kMoved | Menu::kDecided);
  hold({});
  frames(1);
  hold({kButtonDown}, 11);
  frames(1);
  EXPECT_EQ(screen.menu.cursor, 2);
  EXPECT_EQ(screen.menu.item(1).value, 9);
  EXPECT_EQ(screen.flags.back(), Menu::kMoved);
}

TEST_F(MenuDraw, ColoursHalfAlphaForDisabledItemsCentringAndSliderBars) {
  Menu menu;
  menu.append(std::make_unique<MenuItem>(40, 160, MenuItem::kPlain, "START", 0, 0));
  MenuItem& list = menu.append(std::make_unique<MenuItem>(48, 160, MenuItem::kList, "STAGE", 32, -4));
  list.addOption("1");
  list.addOption("2");
  list.value = 1;
  menu.append(std::make_unique<MenuItem>(56, 160, MenuItem::kPlain, "LOCKED", 0, 0)).enabled = false;
  MenuItem& slider = menu.append(std::make_unique<MenuItem>(64, 48, MenuItem::kSlider, "MUSIC", 128, 0, 100, 8, 100, 0));
  slider.value = 37;
  MenuItem& off = menu.append(std::make_unique<MenuItem>(72, 48, MenuItem::kSlider, "OFF", 128, 0, 100, 8, 100, 0));
  off.enabled = false;
  off.value = 100;
  menu.append(std::make_unique<MenuItem>(80, 48, MenuItem::kJoystickButton, "VULCAN", 96, 0)).value = 3;
  menu.cursor = 1;

  BitmapFont& font = resourceBank().mainFont;
  engine::record::setRecording(true);
  // Labels are centred only in centred mode; values are always left-aligned.
  menu.draw(font, 200, true);
  font.closeBatch();
  const auto calls = engine::record::calls();
  engine::record::setRecording(false);

  struct Expect {
    float x, y;
    unsigned colour;
    const char* text;
  };
  const Expect expected[] = {
      {140, 36, 0xC8FFFFFF, "START"},
      {140, 44, 0xC8FF7F00, "STAGE"},  // under the cursor
      {192, 44, 0xC800FF00, "2"},
      {136, 52, 0x64FFFFFF, "LOCKED"},  // half alpha
      {28, 60, 0xC8FFFFFF, "MUSIC"},
      {36, 68, 0x64FFFFFF, "OFF"},
      {24, 76, 0xC8FFFFFF, "VULCAN"},
      {144, 80, 0xC800FF00, "4"},  // the button shown 1-based
  };
  const auto texts = textsOf(calls, font.batch);
  for (const Expect& e : expected) {
    bool found = false;
    for (const auto& t : texts) found |= t.x == e.x && t.y == e.y && t.colour == e.colour && t.text == e.text;
    EXPECT_TRUE(found) << e.text;
  }
  // The bars: black at half (quarter when disabled) alpha, then red over it, (value - min) wide.
  std::vector<engine::record::Quad> rects;
  for (const auto& c : calls) {
    if (c.kind == engine::record::Kind::FillRect) rects.push_back(c.quads.at(0));
  }
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0].colour, 0x64000000u);
  EXPECT_EQ(rects[0].dst.x, 176);
  EXPECT_EQ(rects[0].dst.w, 100);
  EXPECT_EQ(rects[0].dst.h, 8);
  EXPECT_EQ(rects[1].colour, 0xC8FF0000u);
  EXPECT_EQ(rects[1].dst.w, 37);
  EXPECT_EQ(rects[2].colour, 0x32000000u);
  EXPECT_EQ(rects[3].colour, 0x64FF0000u);
  EXPECT_EQ(rects[3].dst.w, 100);
}

}  // namespace
