/*
 * Turns button hold counts into cursor moves, value changes and decisions, and draws the items
 * with the cursor's one highlighted. An update moves the cursor first and then gives the remaining
 * input to the item it has reached. What happened comes back as flags, while a decision also stays
 * latched in its item until it is taken.
 */
#include "frontend/menu/menu.h"

#include <algorithm>
#include <string>

#include "app/bitmap_font.h"
#include "engine/scene.h"

namespace {

constexpr unsigned kCursorColour = 0xFF7F00u;
constexpr unsigned kLabelColour = 0xFFFFFFu;
constexpr unsigned kValueColour = 0x00FF00u;
constexpr unsigned kBarBackColour = 0x000000u;
constexpr unsigned kBarColour = 0xFF0000u;

// A list steps once per press; a slider also repeats on frames 10, 12, 14, ... of a hold.
bool listActs(int holdCount) { return holdCount == 1; }
bool sliderActs(int holdCount) { return holdCount == 1 || (holdCount > 8 && holdCount % 2 == 0); }

}  // namespace

// Any high byte in the colour is masked off before the alpha goes in: 0xFFFFFF at 128 gives
// 0x80FFFFFF.
unsigned withAlpha(unsigned rgb, int alpha) {
  return static_cast<unsigned>(std::clamp(alpha, 0, 255)) << 24 | (rgb & 0xFFFFFFu);
}

// Note that y comes before x. The value's position is stored absolute, worked out from the label's
// position plus the offsets.
MenuItem::MenuItem(int itemY, int itemX, int itemKind, std::string itemLabel, int dx, int dy)
    : label(std::move(itemLabel)), kind(itemKind), x(itemX), y(itemY), valueX(itemX + dx), valueY(itemY + dy) {}

MenuItem::MenuItem(int itemY, int itemX, int itemKind, std::string itemLabel, int dx, int dy, int width, int height,
                   int max, int min)
    : MenuItem(itemY, itemX, itemKind, std::move(itemLabel), dx, dy) {
  barWidth = width;
  barHeight = height;
  maximum = max;
  minimum = min;
}

bool MenuItem::decrease(int holdCount) {
  switch (kind) {
    case kList:
      if (!listActs(holdCount)) return false;
      // A list wraps: with three options, 0 steps down to 2. An empty list keeps its value but
      // still reports a change.
      if (!options.empty()) value = value - 1 < 0 ? static_cast<int>(options.size()) - 1 : value - 1;
      return true;
    case kSlider:
      if (!sliderActs(holdCount)) return false;
      // A slider stops at its bound, unlike a list.
      value = std::max(value - 1, minimum);
      return true;
    default:
      return false;
  }
}

bool MenuItem::increase(int holdCount) {
  switch (kind) {
    case kList:
      if (!listActs(holdCount)) return false;
      if (!options.empty()) value = value + 1 >= static_cast<int>(options.size()) ? 0 : value + 1;
      return true;
    case kSlider:
      if (!sliderActs(holdCount)) return false;
      value = std::min(value + 1, maximum);
      return true;
    default:
      return false;
  }
}

bool MenuItem::takeDecided() {
  const bool was = decided;
  decided = false;
  return was;
}

// The index is taken before the item goes in, so it equals its position. Items live on the heap,
// so the returned reference stays valid when the vector grows. The pointer must not be null.
MenuItem& Menu::append(std::unique_ptr<MenuItem> item) {
  item->index = size();
  items_.push_back(std::move(item));
  return *items_.back();
}

// With item 1 disabled, a step down from 0 lands on 2. If no other item is enabled, the n wrapping
// steps bring the cursor back to where it began.
void Menu::move(int step) {
  const int n = size();
  for (int i = 0; i < n; ++i) {
    cursor += step;
    if (cursor < 0) cursor = n - 1;
    if (cursor >= n) cursor = 0;
    if (item(cursor).enabled) return;
  }
}

int Menu::update(const std::array<int, kLogicalButtonCount>& holdCount, int joystickButton) {
  // An empty menu has no current item to look up below.
  if (items_.empty()) return 0;
  int flags = 0;
  // Both directions in one frame apply, UP first.
  if (holdCount[kButtonUp] == 1) {
    // The moved flag reports the press, even when the cursor ends up on the same item.
    move(-1);
    flags |= kMoved;
  }
  if (holdCount[kButtonDown] == 1) {
    move(+1);
    flags |= kMoved;
  }
  MenuItem& it = current();
  // LEFT applies before RIGHT. Held together they cancel in the middle of a slider, but at the
  // minimum only the step up takes effect.
  if (it.decrease(holdCount[kButtonLeft])) flags |= kChanged;
  if (it.increase(holdCount[kButtonRight])) flags |= kChanged;
  if (it.kind == MenuItem::kJoystickButton) {
    // The button held is assigned at once; VULCAN means nothing here.
    if (joystickButton >= 0 && joystickButton < 16) {
      // This repeats in every frame the button is held. It sets only the returned flag and not the
      // item's latch, so takeDecision does not report it.
      it.value = joystickButton;
      flags |= kDecided;
    }
  } else if (decisionPressed(holdCount)) {
    it.decided = true;
    flags |= kDecided;
  }
  return flags;
}

int Menu::update(const std::array<int, kLogicalButtonCount>& holdCount) {
  return update(holdCount, inputManager().firstJoystickButton(0));
}

int Menu::takeDecision() {
  int chosen = -1;
  for (const auto& it : items_) {
    // The latch is read first in the condition, so every item is cleared even after one has been
    // chosen. The lowest index wins.
    if (it->takeDecided() && chosen < 0) chosen = it->index;
  }
  return chosen;
}

bool Menu::wellFormed() const {
  // The range tests must come before the lookup of the current item, which does not check the
  // cursor.
  if (items_.empty() || cursor < 0 || cursor >= size() || !current().enabled) return false;
  for (const auto& it : items_) {
    if (it->kind == MenuItem::kList && it->options.empty()) return false;
  }
  return true;
}

void Menu::draw(BitmapFont& font, int alpha, bool centred) const {
  font.openBatch();
  for (const auto& owned : items_) {
    const MenuItem& it = *owned;
    const int labelAlpha = it.enabled ? alpha : alpha / 2;
    const unsigned labelColour = withAlpha(it.index == cursor ? kCursorColour : kLabelColour, labelAlpha);
    const float x = static_cast<float>(it.x), y = static_cast<float>(it.y);
    if (centred) {
      drawTextCentred(font, it.label, x, y, labelColour);
    } else {
      drawText(font, it.label, x, y, labelColour);
    }
    const float vx = static_cast<float>(it.valueX), vy = static_cast<float>(it.valueY);
    switch (it.kind) {
      case MenuItem::kList:
        // A value outside the options draws no text, so a screen may hold one that matches no
        // option.
        if (it.value >= 0 && it.value < static_cast<int>(it.options.size())) {
          drawText(font, it.options[static_cast<std::size_t>(it.value)], vx, vy, withAlpha(kValueColour, labelAlpha));
        }
        break;
      case MenuItem::kJoystickButton:
        // Buttons count from 0 but are shown from 1.
        drawText(font, std::to_string(it.value + 1), vx, vy, withAlpha(kValueColour, labelAlpha));
        break;
      case MenuItem::kSlider: {
        engine::scene::fillRect(vx, vy, static_cast<float>(it.barWidth), static_cast<float>(it.barHeight),
                                withAlpha(kBarBackColour, it.enabled ? alpha / 2 : alpha / 4));
        const int range = it.maximum - it.minimum;
        // Multiplying before dividing keeps the integer result useful: value 50 of 0..100 on a bar
        // 80 wide gives 40. An empty range gives width 0 instead of a division by zero.
        const int width = range > 0 ? (it.value - it.minimum) * it.barWidth / range : 0;
        engine::scene::fillRect(vx, vy, static_cast<float>(width), static_cast<float>(it.barHeight),
                                withAlpha(kBarColour, labelAlpha));
        break;
      }
      default:
        break;
    }
  }
}
