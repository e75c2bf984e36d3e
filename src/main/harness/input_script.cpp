/*
 * Turns the script text into a list of frames with their held inputs and looks up what is held in
 * a given frame. parse cuts the text into lines, drops comments, splits the rest into words and
 * lets applyToken set one input per word. It stops at the first fault and returns its message,
 * with the lines before the fault still stored. The lookup is a binary search, which relies on
 * parse accepting frames in strictly increasing order only.
 */
#include "main/harness/input_script.h"

#include <algorithm>
#include <charconv>

namespace harness {
namespace {

constexpr const char* kButtonTokens[8] = {"RIGHT", "DOWN", "LEFT", "UP", "VULCAN", "MISSILE", "BOOST", "START"};
constexpr int kStickLimit = 65535;

// The number must fill the whole text: "12x" fails because parsing stops at the x, and so do a
// leading plus, a space and a value too big for int. After a failure out may still have changed,
// as "12x" leaves 12 in it.
bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The words are views into the line, so the text must outlive them. Taking '\r' as a separator
// lets scripts with Windows line ends parse alike.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Applies one token; false when it is not one.
bool applyToken(std::string_view token, HeldInputs& held, bool& joystick) {
  if (token == "-") return true;
  for (std::size_t b = 0; b < 8; ++b) {
    if (token == kButtonTokens[b]) {
      held.buttons[b] = true;
      return true;
    }
  }
  // Assigns and returns true in one step: the token is set and reported as known.
  if (token == "ESC") return held.escape = true;
  if (token == "F1") return held.f1 = true;
  if (token == "SERVICE") return held.service = true;
  if (token == "ABANDON") return held.abandon = true;
  if (token.size() > 3 && token.substr(0, 3) == "JOY") {
    int button = -1;
    if (!parseInt(token.substr(3), button) || button < 0 || button > 15) return false;
    // JOY07 is not JOY7: only the plain spelling is a token.
    if (std::to_string(button) != token.substr(3)) return false;
    held.joy[static_cast<std::size_t>(button)] = true;
    joystick = true;
    return true;
  }
  if (token.substr(0, 6) == "STICK=") {
    const std::string_view axes = token.substr(6);
    const auto comma = axes.find(',');
    if (comma == std::string_view::npos) return false;
    int x = 0, y = 0;
    if (!parseInt(axes.substr(0, comma), x) || !parseInt(axes.substr(comma + 1), y)) return false;
    if (x < -kStickLimit || x > kStickLimit || y < -kStickLimit || y > kStickLimit) return false;
    held.stickX = x;
    held.stickY = y;
    joystick = true;
    return true;
  }
  return false;
}

}  // namespace

std::string InputScript::parse(std::string_view text) {
  lines_.clear();
  joystickAttached_ = false;
  int lineNumber = 0;
  std::size_t pos = 0;
  // The <= lets the last line end without a line break. For "5 UP", of size 4, end becomes 4 and
  // pos 5, which ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto tokens = words(line);
    if (tokens.empty()) continue;

    const std::string where = std::to_string(lineNumber) + ": ";
    int frame = 0;
    if (!parseInt(tokens[0], frame) || frame < 0) {
      return where + "a line starts with its frame number, not '" + std::string(tokens[0]) + "'";
    }
    // An equal frame is refused too, since two lines for one frame would leave it unclear which
    // holds.
    if (!lines_.empty() && frame <= lines_.back().first) {
      return where + "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lines_.back().first) +
             "; lines must come in increasing frame order";
    }
    if (tokens.size() == 1) return where + "frame " + std::to_string(frame) + " lists no inputs (write - for none)";
    // Starts empty for each line, so nothing carries over: after "10 UP" and "20 VULCAN", UP is
    // released at frame 20.
    HeldInputs held;
    for (std::size_t t = 1; t < tokens.size(); ++t) {
      if (!applyToken(tokens[t], held, joystickAttached_)) {
        return where + "unknown input token '" + std::string(tokens[t]) + "'";
      }
    }
    lines_.emplace_back(frame, held);
  }
  return {};
}

bool InputScript::usesBoardButtons() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const auto& line) { return line.second.boardButtons() != 0; });
}

HeldInputs InputScript::at(int frame) const {
  // The last line whose frame is not after `frame`.
  auto it = std::upper_bound(lines_.begin(), lines_.end(), frame,
                             [](int f, const std::pair<int, HeldInputs>& line) { return f < line.first; });
  // With lines at 10 and 20, frame 15 finds the line at 20 and steps back to 10, and frame 20
  // finds the end and steps back to 20. Frame 9 finds the first line, which has none before it, so
  // nothing is held.
  if (it == lines_.begin()) return {};
  return std::prev(it)->second;
}

}  // namespace harness
