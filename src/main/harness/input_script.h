#pragma once
// The harness's input script: one line per change, "FRAME TOKEN...", each line giving the
// set of inputs held from that frame on (docs/harness.md).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace harness {

struct HeldInputs {
  std::array<bool, 8> buttons{};  // RIGHT DOWN LEFT UP VULCAN MISSILE BOOST START
  bool escape = false;
  bool f1 = false;
  std::array<bool, 16> joy{};
  int stickX = 0, stickY = 0;
  bool service = false;
  bool abandon = false;

  // The board's button byte: SERVICE is bit 0, ABANDON bit 1.
  std::uint8_t boardButtons() const { return static_cast<std::uint8_t>((service ? 1 : 0) | (abandon ? 2 : 0)); }
  bool operator==(const HeldInputs&) const = default;
};

class InputScript {
 public:
  // Parses the whole text; returns an empty string, or "LINE: message" for the first fault
  // (an unknown token, a bad number, a frame not after the previous line's).
  std::string parse(std::string_view text);
  // What is held in `frame` (nothing before the first line).
  HeldInputs at(int frame) const;
  // A joystick is attached when any JOY or STICK token appears.
  bool joystickAttached() const { return joystickAttached_; }
  // Whether any line holds SERVICE or ABANDON.
  bool usesBoardButtons() const;
  const std::vector<std::pair<int, HeldInputs>>& lines() const { return lines_; }

 private:
  std::vector<std::pair<int, HeldInputs>> lines_;
  bool joystickAttached_ = false;
};

}  // namespace harness
