#pragma once
// Eight logical buttons from the keyboard and joystick 0, with hold counts.
#include <array>
#include <cstdint>

#include "engine/input.h"

enum LogicalButton : int {
  kButtonRight = 0,
  kButtonDown = 1,
  kButtonLeft = 2,
  kButtonUp = 3,
  kButtonVulcan = 4,
  kButtonMissile = 5,
  kButtonBoost = 6,
  kButtonStart = 7,
  kLogicalButtonCount = 8,
};

// What consumers read; screens copy it whole at the top of their update.
struct InputState {
  std::array<int, kLogicalButtonCount> holdCount{};
  int stickX = 0, stickY = 0;
  std::int16_t mouseX = 0, mouseY = 0;
  int wheel = 0;
  std::array<int, 3> mouseHold{};
};

// The devices' reading of one frame, before the hold counts are built from it.
struct RawFrame {
  std::array<bool, kLogicalButtonCount> down{};
  int stickX = 0, stickY = 0;
};

class InputManager {
 public:
  // Sees (and may replace) each frame's reading: a recorder keeps it, a replay puts its own
  // frame in its place. Null: none.
  using RawHook = void (*)(RawFrame& frame);

  static constexpr int kDefaultThreshold = 1600;

  // Where update reads the devices: the engine's input family, unless a test puts a stand-in
  // device in its place.
  struct DeviceReader {
    void (*refresh)() = engine::input::refresh;
    bool (*keyDown)(int scanCode) = engine::input::keyDown;
    engine::input::Joystick (*joystick)(int index) = engine::input::joystick;
    engine::input::Mouse (*mouse)() = engine::input::mouse;
  };

  InputManager();
  // Once per frame, before any Task runs.
  void update();
  // Clears the transient state; keeps the stick, the key codes, joyButton and the threshold.
  void resetInput();
  // The lowest button of the joystick that is down right now, or -1.
  int firstJoystickButton(int joystick) const;

  const InputState& state() const { return state_; }
  std::array<int, kLogicalButtonCount>& keyCode() { return keyCode_; }
  std::array<int, kLogicalButtonCount>& joyButton() { return joyButton_; }
  int threshold() const { return threshold_; }
  void setDeviceReader(const DeviceReader& reader) { devices_ = reader; }
  void setRawHook(RawHook hook) { rawHook_ = hook; }
  // The stick a replay's first frame holds: a game's first update comes in the frame that
  // made it, after that frame's reading.
  void setStick(int x, int y) {
    rawStickX_ = state_.stickX = x;
    rawStickY_ = state_.stickY = y;
  }
  // This frame's reading as the hook saw it (before a replay replaced it).
  const RawFrame& deviceFrame() const { return deviceFrame_; }

 private:
  std::array<bool, kLogicalButtonCount> rawDown_{};
  int rawStickX_ = 0, rawStickY_ = 0;
  std::int16_t rawMouseX_ = 0, rawMouseY_ = 0;
  int rawWheel_ = 0;
  std::array<bool, 3> rawMouseDown_{};
  InputState state_;
  std::array<int, kLogicalButtonCount> keyCode_{};
  std::array<int, kLogicalButtonCount> joyButton_{};
  int threshold_ = kDefaultThreshold;
  DeviceReader devices_;
  RawHook rawHook_ = nullptr;
  RawFrame deviceFrame_;
};

// The singleton, created on first use.
InputManager& inputManager();
