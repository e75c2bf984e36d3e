// Where qx.cfg lives. The game keeps it in its data root; an installed, read-only copy keeps
// it in the user's configuration directory instead. A file that an operator left in the
// read-only root is still read until the configuration directory holds one of its own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/settings.h"
#include "engine/file.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "qx.cfg";

// The probe creates a file of a name nobody else uses (mkstemp opens it exclusively and
// follows no link) and removes it again, so no stale file or directory of any fixed name,
// and no link, can make a writable root look read-only or have the probe write elsewhere.
bool attemptToCreateFile(const std::string& directory) {
  std::string probe = (fs::path(directory) / ".qx.cfg.probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Whether anything at all is at the path, without following a link.
bool entryExists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

struct PathState {
  std::string pinned;
  // The decision is made once per root: the root is the current directory, which only
  // changes when the harness or a test moves it.
  std::string decidedRoot;
  std::string decidedPath;
  // The root's own qx.cfg when the decided path is the fallback; empty otherwise.
  std::string rootFile;
  DirectoryWritableProbe probe = nullptr;
};

PathState& pathState() {
  static PathState state;
  return state;
}

void decidePath(PathState& state, const std::string& root) {
  const DirectoryWritableProbe probe = state.probe ? state.probe : attemptToCreateFile;
  const std::string inRoot = (fs::path(root) / kFileName).string();
  state.rootFile.clear();
  // An installed copy keeps its files out of its program directory whoever runs it: root
  // could write there, and a purge of the package would leave them behind.
  const bool installed = engine::file::installedCopy(root);
  if (!installed && probe(root)) {
    state.decidedPath = inRoot;
    return;
  }
  const char* why = installed ? "belongs to an installed copy" : "is not writable";
  const std::string fallback = settingsFallbackDirectory();
  if (fallback.empty()) {
    engine::log("settings: %s %s and there is no home directory; keeping qx.cfg there", root.c_str(), why);
    state.decidedPath = inRoot;
    return;
  }
  std::error_code ignored;
  fs::create_directories(fallback, ignored);
  state.decidedPath = (fs::path(fallback) / kFileName).string();
  state.rootFile = inRoot;
  engine::log("settings: %s %s; using %s", root.c_str(), why, state.decidedPath.c_str());
}

// Brings the decision up to date with the current directory.
const PathState& decided() {
  PathState& state = pathState();
  if (!state.pinned.empty()) return state;
  std::error_code error;
  const fs::path current = fs::current_path(error);
  const std::string root = error ? std::string(".") : current.string();
  if (root != state.decidedRoot || state.decidedPath.empty()) {
    state.decidedRoot = root;
    decidePath(state, root);
  }
  return state;
}

}  // namespace

std::string settingsFallbackDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "vortelan").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / ".config" / "vortelan").string();
  return {};
}

std::string settingsFilePath() {
  const PathState& state = decided();
  if (!state.pinned.empty()) return (fs::path(state.pinned) / kFileName).string();
  return state.decidedPath;
}

std::string settingsReadPath() {
  const PathState& state = decided();
  const std::string written = settingsFilePath();
  // Asked at every read: once the first write has put a file in the fallback, it wins.
  if (state.pinned.empty() && !state.rootFile.empty() && !entryExists(written) && entryExists(state.rootFile)) {
    engine::log("settings: %s holds no qx.cfg yet; reading %s", fs::path(written).parent_path().c_str(),
                state.rootFile.c_str());
    return state.rootFile;
  }
  return written;
}

void setSettingsDirectory(const std::string& directory) {
  PathState& state = pathState();
  state.pinned = directory;
  state.decidedRoot.clear();
  state.decidedPath.clear();
  state.rootFile.clear();
}

bool directoryTakesNewFiles(const std::string& directory) {
  // Nothing is put beside an installed copy's programs (the wallpapers ask for "." there).
  if (engine::file::installedCopy(".")) return false;
  const DirectoryWritableProbe probe = pathState().probe;
  return probe ? probe(directory) : attemptToCreateFile(directory);
}

void setDirectoryWritableProbe(DirectoryWritableProbe probe) {
  PathState& state = pathState();
  state.probe = probe;
  state.decidedRoot.clear();
  state.decidedPath.clear();
  state.rootFile.clear();
}
