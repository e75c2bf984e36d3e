/*
 * Keeps replays as files in one folder and finds the best of them. save writes to a temporary
 * file, syncs it, renames it to a free time-stamped name and then prunes the oldest through
 * replayFiles; best goes through the same listing and keeps the highest score that replay_session
 * accepts. Both open the folder once and reach its files relative to that descriptor, so they stay
 * in the same folder even if its path changes meanwhile.
 */
#include "game/replay_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <vector>

#include "game/replay_session.h"

namespace replay_store {
namespace {

constexpr const char* kPrefix = "replay-";
constexpr const char* kSuffix = ".vtr";

// Something must stand between prefix and suffix, so replay-.vtr is refused; the temporary files
// start with a dot and do not match.
bool isReplayName(const std::string& name) {
  return name.size() > std::strlen(kPrefix) + std::strlen(kSuffix) && name.rfind(kPrefix, 0) == 0 &&
         name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) == 0;
}

// Each missing directory of the path, made in turn.
bool makeDirectories(const std::string& path) {
  // Starts at 1 to skip a leading slash: /a/b makes /a, then /a/b.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    // EEXIST also comes for a plain file of that name; the stat below refuses a path that ends in
    // one.
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The replays of the folder, regular files only (a link is not one of ours), oldest first:
// by the time they were written, then by name (the time they were recorded, and a count).
std::vector<std::string> replayFiles(int folder) {
  std::vector<std::pair<std::pair<long long, long long>, std::string>> found;
  std::vector<std::string> names;
  // closedir closes its descriptor, so it gets a copy and the caller's folder stays open.
  const int fd = ::dup(folder);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat st{};
    if (isReplayName(name) && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      found.push_back({{static_cast<long long>(st.st_mtim.tv_sec), static_cast<long long>(st.st_mtim.tv_nsec)}, name});
    }
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end());
  for (auto& entry : found) names.push_back(std::move(entry.second));
  return names;
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // write may take only part of the bytes or be interrupted by a signal; both go round again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  ::localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

}  // namespace

namespace {
std::string pinnedDirectory;
}  // namespace

void setDirectory(const std::string& folder) { pinnedDirectory = folder; }

std::string directory() {
  if (!pinnedDirectory.empty()) return pinnedDirectory;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative path is passed over, as if the variable were unset.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/vortelan/replays";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/vortelan/replays";
  return {};
}

bool save(const std::string& folderPath, const formats::replay::Replay& replay, std::string& error) {
  if (folderPath.empty()) {
    error = "no folder for replays (neither XDG_DATA_HOME nor HOME is set)";
    return false;
  }
  if (!makeDirectories(folderPath)) {
    error = folderPath + ": " + std::strerror(errno);
    return false;
  }
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    error = folderPath + ": " + std::strerror(errno);
    return false;
  }
  const std::vector<std::uint8_t> bytes = formats::replay::write(replay);
  // The process id keeps two running programs from sharing a temporary file.
  const std::string temporary = ".replay-" + std::to_string(::getpid()) + ".part";
  // Whatever stands under the temporary name (a link left there, a file of a crashed run)
  // goes; the file is then made new, so nothing is written through a link.
  ::unlinkat(folder, temporary.c_str(), 0);
  const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = folderPath + "/" + temporary + ": " + std::strerror(errno);
    ::close(folder);
    return false;
  }
  // Synced before the rename, so that after a crash the final name does not stand for missing
  // data.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int savedErrno = errno;
  // close can report a late write error; an earlier error keeps its errno.
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  std::string name;
  if (ok) {
    // A name no file of the folder has, whatever it is (a link under it stays as it is).
    const std::string stem = std::string(kPrefix) + timeStamp();
    // Two replays saved in one second get -000 and -001.
    for (int n = 0; n < 1000 && name.empty(); ++n) {
      // Zero-padded, so that names sort in the order they were made.
      char number[16];
      std::snprintf(number, sizeof number, "-%03d", n);
      const std::string candidate = stem + number + kSuffix;
      struct stat st{};
      if (::fstatat(folder, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) name = candidate;
    }
    // None of the 1000 numbers gave a free name, so the save fails rather than replace a file.
    if (name.empty()) {
      ok = false;
      savedErrno = EEXIST;
    } else if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
      ok = false;
      savedErrno = errno;
    }
  }
  if (!ok) {
    ::unlinkat(folder, temporary.c_str(), 0);
    error = folderPath + ": the replay could not be written (" + std::strerror(savedErrno) + ")";
    ::close(folder);
    return false;
  }
  ::fsync(folder);
  std::vector<std::string> names = replayFiles(folder);
  // With 52 files the first two, the oldest, go; adding kKept to i avoids the unsigned wrap that
  // names.size() - kKept would give with fewer than 50.
  for (std::size_t i = 0; i + kKept < names.size(); ++i) ::unlinkat(folder, names[i].c_str(), 0);
  ::close(folder);
  return true;
}

bool best(const std::string& folderPath, formats::replay::Replay& out) {
  if (folderPath.empty()) return false;
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  bool found = false;
  for (const std::string& name : replayFiles(folder)) {
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[8192];
    ssize_t n = 0;
    // Stops past kMaxFileBytes, so a huge file adds at most one buffer beyond the limit.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= formats::replay::kMaxFileBytes) {
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    formats::replay::Replay replay;
    // A file that does not parse, or that this program refuses, is skipped and the search goes on.
    if (formats::replay::read(bytes.data(), bytes.size(), replay).status != formats::replay::Status::Ok) continue;
    if (!replay_session::refusal(replay).empty()) continue;
    // Strictly greater, so on a tie the file listed earlier, the older one, wins; found is tested
    // first because until then out holds only what the caller left in it.
    if (!found || replay.outcome.score > out.outcome.score) {
      out = std::move(replay);
      found = true;
    }
  }
  ::close(folder);
  return found;
}

}  // namespace replay_store
