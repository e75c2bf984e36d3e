// The engine's log: every line goes to stderr, to vortelan.log and to the observer
// (the harness's event log). Lines may come from any thread.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/files/file_internal.h"

namespace engine {
namespace detail {
namespace {

constexpr const char* kLogName = "vortelan.log";
// The previous run's log, kept beside it.
constexpr const char* kPreviousSuffix = ".1";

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

// Keeps the last run's log (checked by the caller: a regular file of one name) as
// `<path>.1`. Only names move, no byte is written: the rename replaces a file or a link
// standing at .1 (never what the link names). Anything else there (a directory, a FIFO, a
// device) is not the game's and stays; the log is then emptied as before, with a line.
bool keepPrevious(const std::string& path, std::vector<std::string>& refusals) {
  const std::string previous = path + kPreviousSuffix;
  struct stat st {};
  if (::lstat(previous.c_str(), &st) == 0 ? !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) : errno != ENOENT) {
    refusals.push_back("log: " + previous + " is not a regular file; the previous log is not kept");
    return false;
  }
  return ::rename(path.c_str(), previous.c_str()) == 0;
}

// Opens the log afresh without writing through anything the game did not make; the last
// run's log, when it holds anything, is kept as vortelan.log.1 (keepPrevious). A symbolic
// link or a file with a second name (a hard link) would have the start truncate some other
// file; a FIFO with no reader would hold the start for ever, and a device is not a log.
// Each is refused, with a line saying so in `refusals`, and left as it is. The file is
// checked once open (fstat) before it is emptied, so nothing can be swapped in between.
std::FILE* openFresh(const std::string& path, std::vector<std::string>& refusals) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ELOOP) refusals.push_back("log: " + path + " is a symbolic link and is not written through");
    if (errno == ENXIO) refusals.push_back("log: " + path + " is not a regular file and is not written");
    // Anything else (a directory, no permission) is a root that cannot take the log.
    return nullptr;
  }
  struct stat st {};
  const char* refusal = nullptr;
  if (::fstat(fd, &st) != 0) {
    refusal = "cannot be examined";
  } else if (!S_ISREG(st.st_mode)) {
    refusal = "is not a regular file and is not written";
  } else if (st.st_nlink > 1) {
    refusal = "has another name (a hard link) and is not written through";
  }
  if (refusal) {
    refusals.push_back("log: " + path + " " + refusal);
    ::close(fd);
    return nullptr;
  }
  if (st.st_size > 0 && keepPrevious(path, refusals)) {
    // The last run's log went to its new name with the descriptor; this run's is new.
    ::close(fd);
    const int fresh = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    std::FILE* f = fresh >= 0 ? ::fdopen(fresh, "w") : nullptr;
    if (!f && fresh >= 0) ::close(fresh);
    return f;
  }
  std::FILE* f = ::ftruncate(fd, 0) == 0 ? ::fdopen(fd, "w") : nullptr;
  if (!f) ::close(fd);
  return f;
}

}  // namespace

void openLogFile(const std::string& rootDirectory) {
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path.clear();
  std::vector<std::string> refusals;
  std::string path = rootDirectory + kLogName;
  // An installed copy never writes into its program directory, even where it could.
  std::FILE* f = file::installedCopy(rootDirectory) ? nullptr : openFresh(path, refusals);
  // A refused log in the root is treated like a root that cannot take one: the state
  // directory, opened by the same rules, still keeps a log file for the player, and the
  // file the link names is never touched. Without either, the log goes to stderr only.
  if (!f) {
    const std::string dir = stateDirectory();
    if (!dir.empty()) {
      std::error_code ignored;
      std::filesystem::create_directories(dir, ignored);
      path = dir + kLogName;
      f = openFresh(path, refusals);
    }
  }
  if (f) {
    s.file = f;
    s.path = path;
  }
  // Said once the log is settled, so that the lines reach the file too.
  for (const std::string& refusal : refusals) logText(refusal);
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
