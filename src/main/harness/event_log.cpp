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

EventLog::~EventLog() {
  if (file_) std::fclose(file_);
}

bool EventLog::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void EventLog::write(std::string_view kind, std::string_view fields) {
  if (!file_) return;
  std::string line = std::to_string(frame_);
  line.push_back(' ');
  line.append(kind);
  if (!fields.empty()) {
    line.push_back(' ');
    // Only text fields can hold these characters, and they are always last on their line.
    line.append(escapeField(fields));
  }
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), file_);
}

EventLog& eventLog() {
  static EventLog log;
  return log;
}

}  // namespace harness
