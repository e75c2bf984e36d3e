#pragma once
// The menu widget of every menu screen: a vertical list of items with a cursor that turns
// the logical buttons into cursor moves, value changes and decisions, drawn with an 8x8
// bitmap font.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "input/input_manager.h"

struct BitmapFont;

class MenuItem {
 public:
  enum Kind : int { kPlain = 0, kList = 1, kSlider = 2, kJoystickButton = 3 };

  // The common form: value, bounds, bar size and index start at 0.
  MenuItem(int y, int x, int kind, std::string label, int dx, int dy);
  // The slider form.
  MenuItem(int y, int x, int kind, std::string label, int dx, int dy, int barWidth, int barHeight, int maximum,
           int minimum);

  // A choice of a list item; the value stays what the screen sets.
  void addOption(std::string text) { options.push_back(std::move(text)); }
  // LEFT and RIGHT with their hold counts; true when the item reports a change (a list or
  // slider whose condition holds reports one even at a bound).
  bool decrease(int holdCount);
  bool increase(int holdCount);
  // Whether VULCAN chose the item since the last call; reading clears it.
  bool takeDecided();

  int value = 0;
  std::string label;
  std::string help;  // Japanese, "\n" between lines; the screens draw it
  bool enabled = true;
  std::vector<std::string> options;
  int kind = kPlain;
  int maximum = 0, minimum = 0;
  int x = 0, y = 0;
  int valueX = 0, valueY = 0;
  int barWidth = 0, barHeight = 0;
  int index = 0;
  bool decided = false;
};

class Menu {
 public:
  // Flags of update's result.
  static constexpr int kChanged = 1;
  static constexpr int kDecided = 2;
  static constexpr int kMoved = 4;

  // Takes the item, puts it at the end and gives it its index; returns it for the screen.
  MenuItem& append(std::unique_ptr<MenuItem> item);
  // One frame of input: the hold counts of the eight logical buttons and the lowest
  // joystick button held (-1 none), which a joystick-button item under the cursor takes
  // once the cursor has moved. Returns the flags above.
  int update(const std::array<int, kLogicalButtonCount>& holdCount, int joystickButton);
  // The same with the InputManager's joystick 0 (asked whatever the item under the cursor:
  // the cursor may come onto a joystick-button item in this very frame).
  int update(const std::array<int, kLogicalButtonCount>& holdCount);
  // Queues every item into the font's batch (opened if it is not, and left open for the
  // caller to close); alpha 0..255; centred draws each label centred on its position.
  void draw(BitmapFont& font, int alpha, bool centred) const;

  // The item that VULCAN chose, its flag cleared with every other one; -1 for none.
  int takeDecision();
  // A menu must hold at least one enabled item, and the cursor must start on one.
  bool wellFormed() const;

  MenuItem& item(int i) { return *items_[static_cast<std::size_t>(i)]; }
  const MenuItem& item(int i) const { return *items_[static_cast<std::size_t>(i)]; }
  MenuItem& current() { return item(cursor); }
  const MenuItem& current() const { return item(cursor); }
  int size() const { return static_cast<int>(items_.size()); }

  int cursor = 0;

 private:
  // Steps the cursor by `step` (+1 or -1) until it rests on an enabled item; the walk is
  // bounded by the item count, so a malformed menu cannot hold the game.
  void move(int step);

  std::vector<std::unique_ptr<MenuItem>> items_;
};

// Whether a decision is pressed this frame: VULCAN, or START (Enter on the keyboard), which
// chooses wherever VULCAN does unless a screen gives START a meaning of its own.
inline bool decisionPressed(const std::array<int, kLogicalButtonCount>& holdCount) {
  return holdCount[kButtonVulcan] == 1 || holdCount[kButtonStart] == 1;
}

// The ARGB word of an RGB colour at an alpha clamped to 0..255.
unsigned withAlpha(unsigned rgb, int alpha);
