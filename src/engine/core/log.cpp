// The engine's log: every line goes to stderr, to vortelan.log and to the observer
// (the harness's event log). Lines may come from any thread.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/files/file_internal.h"

namespace engine {
namespace detail {
namespace {

constexpr const char* kLogName = "vortelan.log";

struct LogState {
  std::recursive_mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  std::function<void(const std::string&)> observer;
  bool insideObserver = false;
};

LogState& logState() {
  static LogState s;
  return s;
}

// $XDG_STATE_HOME/vortelan/, or ~/.local/state/vortelan/ without it.
std::string stateDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/vortelan/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/vortelan/";
  return {};
}

std::FILE* openFresh(const std::string& path) { return std::fopen(path.c_str(), "w"); }

}  // namespace

void openLogFile(const std::string& rootDirectory) {
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path.clear();
  std::string path = rootDirectory + kLogName;
  std::FILE* f = openFresh(path);
  if (!f) {
    const std::string dir = stateDirectory();
    if (!dir.empty()) {
      std::error_code ignored;
      std::filesystem::create_directories(dir, ignored);
      path = dir + kLogName;
      f = openFresh(path);
    }
  }
  if (f) {
    s.file = f;
    s.path = path;
  }
}

void closeLogFile() {
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path.clear();
}

std::string logFilePath() {
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  return s.path;
}

}  // namespace detail

void logText(const std::string& text) {
  detail::LogState& s = detail::logState();
  std::lock_guard lock(s.mutex);
  std::fprintf(stderr, "%s\n", text.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s\n", text.c_str());
    // A crash must not cost the lines that explain it.
    std::fflush(s.file);
  }
  // An observer that logs in turn must not recurse for ever.
  if (s.observer && !s.insideObserver) {
    s.insideObserver = true;
    s.observer(text);
    s.insideObserver = false;
  }
}

void log(const char* format, ...) {
  if (!format) return;
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (needed < 0) {
    va_end(again);
    return;
  }
  if (static_cast<std::size_t>(needed) < sizeof small) {
    va_end(again);
    logText(small);
    return;
  }
  std::vector<char> big(static_cast<std::size_t>(needed) + 1);
  std::vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  logText(std::string(big.data(), static_cast<std::size_t>(needed)));
}

void setLogObserver(std::function<void(const std::string&)> observer) {
  detail::LogState& s = detail::logState();
  std::lock_guard lock(s.mutex);
  s.observer = std::move(observer);
}

}  // namespace engine
