#pragma once
// The fixed texts of the operator's diagnostics menu: the choices of each setting and the
// lamp commands of the output test, row by row.
#include <array>
#include <string_view>

namespace diagnostics {

inline constexpr std::array<std::string_view, 4> kDifficultyTexts = {"EASY", "NORMAL", "HARD", "HARDEST"};
inline constexpr std::array<std::string_view, 4> kMissileReloadTexts = {"EASY", "NORMAL", "HARD", "HARDEST"};
inline constexpr std::array<std::string_view, 3> kLivesTexts = {"3 LIVES", "4 LIVES", "5 LIVES"};
// The operator steps through the first four schemes only. The fifth, which the options
// screen can set, gets a text of its own so that a cabinet set that way shows what it does.
inline constexpr std::array<std::string_view, 5> kExtendTexts = {
    "NO EXTEND", "5,000,000 ONLY", "5,000,000 / 15,000,000", "8,000,000 / 22,000,000", "8,000,000 EVERY"};
inline constexpr int kExtendChoices = 4;
inline constexpr std::array<std::string_view, 2> kMoveTexts = {"DIGITAL", "ANALOG"};
inline constexpr std::array<std::string_view, 2> kUpDownTexts = {"NORMAL", "REVERSE"};

struct LampRow {
  std::string_view text;
  int command;
};
inline constexpr std::array<LampRow, 10> kLampRows = {{
    {"YELLOW LED ON", 5},
    {"YELLOW LED BLINK", 6},
    {"YELLOW LED OFF", 4},
    {"RED LED ON", 8},
    {"RED LED BLINK", 9},
    {"RED LED OFF", 7},
    {"ALL LED ON", 11},
    {"ALL LED BLINK", 12},
    {"ALL LED BIDI", 13},
    {"ALL LED OFF", 10},
}};

// The text of `value` in a list; empty for a value the list does not hold.
template <std::size_t N>
constexpr std::string_view choiceText(const std::array<std::string_view, N>& texts, int value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? texts[static_cast<std::size_t>(value)] : std::string_view{};
}

// RIGHT: one on, past the last of `count` choices back to 0. A value beyond the list (the
// fifth extend scheme) goes on from where it stands: 4 gives 1.
constexpr int nextChoice(int value, int count) { return ((value + 1) % count + count) % count; }
// LEFT: one back, below 0 to the last choice (4 gives 3).
constexpr int previousChoice(int value, int count) {
  if (value <= 0) return count - 1;
  return value - 1 < count ? value - 1 : count - 1;
}

}  // namespace diagnostics
