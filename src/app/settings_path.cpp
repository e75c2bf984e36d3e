// Where qx.cfg lives. The game keeps it in its data root; an installed, read-only copy keeps
// it in the user's configuration directory instead, and reads it from there too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/settings.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "qx.cfg";

// The probe creates the same temporary file the writer uses, so it leaves no new name behind.
bool attemptToCreateFile(const std::string& directory) {
  const std::string probe = (fs::path(directory) / (std::string(kFileName) + ".tmp")).string();
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  if (!file) return false;
  std::fclose(file);
  std::remove(probe.c_str());
  return true;
}

struct PathState {
  std::string pinned;
  // The decision is made once per root: the root is the current directory, which only
  // changes when the harness or a test moves it.
  std::string decidedRoot;
  std::string decidedPath;
  DirectoryWritableProbe probe = nullptr;
};

PathState& pathState() {
  static PathState state;
  return state;
}

std::string decidePath(const std::string& root) {
  PathState& state = pathState();
  const DirectoryWritableProbe probe = state.probe ? state.probe : attemptToCreateFile;
  if (probe(root)) return (fs::path(root) / kFileName).string();

  const std::string fallback = settingsFallbackDirectory();
  if (fallback.empty()) {
    engine::log("settings: %s is not writable and there is no home directory; keeping qx.cfg there", root.c_str());
    return (fs::path(root) / kFileName).string();
  }
  std::error_code ignored;
  fs::create_directories(fallback, ignored);
  const std::string path = (fs::path(fallback) / kFileName).string();
  engine::log("settings: %s is not writable; using %s", root.c_str(), path.c_str());
  return path;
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
  PathState& state = pathState();
  if (!state.pinned.empty()) return (fs::path(state.pinned) / kFileName).string();

  std::error_code error;
  const fs::path current = fs::current_path(error);
  const std::string root = error ? std::string(".") : current.string();
  if (root != state.decidedRoot || state.decidedPath.empty()) {
    state.decidedRoot = root;
    state.decidedPath = decidePath(root);
  }
  return state.decidedPath;
}

void setSettingsDirectory(const std::string& directory) {
  PathState& state = pathState();
  state.pinned = directory;
  state.decidedRoot.clear();
  state.decidedPath.clear();
}

void setDirectoryWritableProbe(DirectoryWritableProbe probe) {
  PathState& state = pathState();
  state.probe = probe;
  state.decidedRoot.clear();
  state.decidedPath.clear();
}
