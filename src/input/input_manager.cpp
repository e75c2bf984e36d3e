// The eight logical buttons: each is down when its fixed key is held or its joystick
// condition holds, and counts the consecutive frames it has been down.
#include "input/input_manager.h"

#include <cstddef>

namespace {

constexpr int kKeyCodes[kLogicalButtonCount] = {
    engine::input::kScanRight, engine::input::kScanDown, engine::input::kScanLeft, engine::input::kScanUp,
    engine::input::kScanZ,     engine::input::kScanX,    engine::input::kScanC,    engine::input::kScanReturn,
};

bool joystickButtonDown(const engine::input::Joystick& joystick, int button) {
  return button >= 0 && button < engine::input::kJoystickButtons && joystick.buttons[static_cast<std::size_t>(button)];
}

}  // namespace

InputManager::InputManager() {
  for (std::size_t i = 0; i < keyCode_.size(); ++i) keyCode_[i] = kKeyCodes[i];
  joyButton_[kButtonVulcan] = 0;
  joyButton_[kButtonMissile] = 1;
  joyButton_[kButtonBoost] = 2;
  joyButton_[kButtonStart] = 3;
}

void InputManager::update() {
  // 1. One refresh of every device per frame.
  devices_.refresh();

  // 2. Joystick 0: the engine gives all zeros when none is attached.
  const engine::input::Joystick joystick = devices_.joystick(0);
  rawStickX_ = joystick.x;
  rawStickY_ = joystick.y;

  // 3. Strict comparisons: a stick exactly at the threshold counts as centred.
  const bool joystickDown[kLogicalButtonCount] = {
      rawStickX_ > threshold_,
      rawStickY_ > threshold_,
      rawStickX_ < -threshold_,
      rawStickY_ < -threshold_,
      joystickButtonDown(joystick, joyButton_[kButtonVulcan]),
      joystickButtonDown(joystick, joyButton_[kButtonMissile]),
      joystickButtonDown(joystick, joyButton_[kButtonBoost]),
      joystickButtonDown(joystick, joyButton_[kButtonStart]),
  };
  for (std::size_t i = 0; i < rawDown_.size(); ++i) rawDown_[i] = joystickDown[i] || devices_.keyDown(keyCode_[i]);
  deviceFrame_.down = rawDown_;
  deviceFrame_.stickX = rawStickX_;
  deviceFrame_.stickY = rawStickY_;
  if (rawHook_) {
    RawFrame frame = deviceFrame_;
    rawHook_(frame);
    rawDown_ = frame.down;
    rawStickX_ = frame.stickX;
    rawStickY_ = frame.stickY;
  }

  // 4. A mouse button pushed this frame counts as down even if the engine has not seen it held yet.
  const engine::input::Mouse mouse = devices_.mouse();
  rawMouseX_ = static_cast<std::int16_t>(mouse.x);
  rawMouseY_ = static_cast<std::int16_t>(mouse.y);
  rawWheel_ = static_cast<std::int16_t>(mouse.wheel);
  for (std::size_t i = 0; i < rawMouseDown_.size(); ++i) rawMouseDown_[i] = mouse.pushed[i] || mouse.held[i];

  // 5. The consumers' view.
  state_.stickX = rawStickX_;
  state_.stickY = rawStickY_;
  for (std::size_t i = 0; i < rawDown_.size(); ++i) state_.holdCount[i] = rawDown_[i] ? state_.holdCount[i] + 1 : 0;
  for (std::size_t i = 0; i < rawMouseDown_.size(); ++i) {
    state_.mouseHold[i] = rawMouseDown_[i] ? state_.mouseHold[i] + 1 : 0;
  }
  state_.mouseX = rawMouseX_;
  state_.mouseY = rawMouseY_;
  state_.wheel = rawWheel_;
}

void InputManager::resetInput() {
  rawDown_.fill(false);
  state_.holdCount.fill(0);
  rawMouseDown_.fill(false);
  state_.mouseHold.fill(0);
  rawMouseX_ = rawMouseY_ = 0;
  rawWheel_ = 0;
  state_.mouseX = state_.mouseY = 0;
  state_.wheel = 0;
}

int InputManager::firstJoystickButton(int joystick) const {
  const engine::input::Joystick device = devices_.joystick(joystick);
  for (int button = 0; button < engine::input::kJoystickButtons; ++button) {
    if (device.buttons[static_cast<std::size_t>(button)]) return button;
  }
  return -1;
}

InputManager& inputManager() {
  static InputManager manager;
  return manager;
}
