#include "main/harness/event_log.h"

namespace harness {

std::string escapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

std::string captionField(std::string_view caption) {
  std::string out(caption);
  for (char& c : out) {
    if (c == ' ') c = '_';
  }
  return out;
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isPathCharacter(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '-';
}
}  // namespace

bool namesTheGraphicsDriver(std::string_view line) {
  if (line.substr(0, 7) != "video: ") return false;
  // The renderer's name may hold commas itself; the version after it starts "MAJOR.MINOR".
  for (std::size_t at = line.find(", "); at != std::string_view::npos; at = line.find(", ", at + 1)) {
    std::size_t i = at + 2;
    while (i < line.size() && isDigit(line[i])) ++i;
    if (i > at + 2 && i + 1 < line.size() && line[i] == '.' && isDigit(line[i + 1])) return true;
  }
  return false;
}

std::string relativeToRoot(std::string_view text, std::string_view root) {
  // "/" as the root would turn every slash into a dot.
  if (root.empty() || root == "/") return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(root); at != std::string_view::npos; at = text.find(root, from)) {
    const std::size_t after = at + root.size();
    out.append(text.substr(from, at - from));
    if (after < text.size() && text[after] == '/') {
      from = after + 1;  // a file in the root: its name alone
    } else if (after < text.size() && isPathCharacter(text[after])) {
      out.append(root);  // a longer name that only starts like the root
      from = after;
    } else {
      out.push_back('.');
      from = after;
    }
  }
  out.append(text.substr(from));
  return out;
}

void EventLog::write(std::string_view kind, std::string_view fields) {
  if (!file_.isOpen()) return;
  std::string line = std::to_string(frame_);
  line.push_back(' ');
  line.append(kind);
  if (!fields.empty()) {
    line.push_back(' ');
    // Only text fields can hold these characters, and they are always last on their line.
    line.append(escapeField(fields));
  }
  line.push_back('\n');
  file_.write(line);
}

EventLog& eventLog() {
  static EventLog log;
  return log;
}

}  // namespace harness
