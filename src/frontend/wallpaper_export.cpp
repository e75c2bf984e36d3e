#include "frontend/wallpaper_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/language.h"
#include "app/settings.h"
#include "engine/file.h"
#include "engine/log.h"

// The last line is broken after "に": whole, it ran into the dialog's right frame.
const char* const kWallpaperSavedText =
    "保存が完了しました。\nヴォルテランのインストール先の\nWallpaperディレクトリに\n画像が保存されています。";
const char* const kWallpaperSavedTextEnglish =
    "The wallpaper was saved.\nThe pictures are in the Wallpaper\ndirectory where VORTELAN is installed.";

namespace {

namespace fs = std::filesystem;

constexpr const char* kBesideProgram = "Wallpaper";
constexpr const char* kSizes[] = {"1024", "1280"};

// The file's own name, as the dialog shows it.
std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

// A directory as the player knows it, the home directory written as "home": the dialog's
// font draws "~" as an overline.
std::string shownDirectory(const WallpaperDirectory& directory) {
  if (directory.besideProgram) return kBesideProgram;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    const std::string prefix = fs::path(home).lexically_normal().string();
    const std::string path = fs::path(directory.path).lexically_normal().string();
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 && path[prefix.size()] == '/') {
      std::string shown = "home";
      shown.append(path, prefix.size());
      return shown;
    }
  }
  return directory.path;
}

bool writeFailed(std::string& error, const std::string& path, const std::string& what, int code) {
  error = path + ": " + what + " (" + std::strerror(code) + ")";
  return false;
}

// Writes `bytes` to `<path>.part`, created afresh (a stale one or a link standing there is
// removed first, never written through), flushes it to the disk and only then renames it
// over `path`, as qx.cfg is written: a crash or a power loss leaves the old picture or the
// whole new one, never an empty or cut-off file. The directory is made when it is missing.
bool writeFlushed(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) return writeFailed(error, path, "cannot create its directory", ec.value());
  const std::string temporary = path + ".part";
  fs::remove(temporary, ec);
  if (ec) return writeFailed(error, path, "cannot remove the old " + temporary, ec.value());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return writeFailed(error, path, "cannot create " + temporary, errno);
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  int code = 0;
  while (left > 0 && code == 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      code = n < 0 ? errno : EIO;
    } else {
      at += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temporary.c_str());
    return writeFailed(error, path, "cannot write", code);
  }
  return true;
}

}  // namespace

std::string wallpaperFallbackDirectory() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && pictures[0] == '/') return (fs::path(pictures) / "VORTELAN").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / "Pictures" / "VORTELAN").string();
  return {};
}

WallpaperDirectory wallpaperDirectory() {
  std::error_code error;
  // An existing Wallpaper/ must take the files itself; a missing one is made in the program
  // directory, which must take it.
  const bool exists = fs::is_directory(kBesideProgram, error);
  if (directoryTakesNewFiles(exists ? kBesideProgram : ".")) return WallpaperDirectory{kBesideProgram, true};
  const std::string fallback = wallpaperFallbackDirectory();
  if (fallback.empty()) {
    engine::log("wallpaper: the program directory is not writable and there is no home directory");
  } else {
    engine::log("wallpaper: the program directory is not writable; using %s", fallback.c_str());
  }
  return WallpaperDirectory{fallback, false};
}

std::vector<WallpaperFile> wallpaperFiles(std::string_view id, const std::string& directory) {
  std::vector<WallpaperFile> files;
  for (const char* size : kSizes) {
    const std::string name = std::string(id) + "_" + size + ".png";
    files.push_back(WallpaperFile{"img/wp/" + name, (fs::path(directory) / name).string()});
  }
  return files;
}

WallpaperExportResult exportWallpaper(std::string_view id, const WallpaperDirectory& directory,
                                      const WallpaperSourceReader& read) {
  WallpaperExportResult result;
  result.directory = directory;
  if (directory.path.empty()) {
    result.failures.push_back(localized("保存先のディレクトリがありません", "There is no directory to save to."));
    return result;
  }
  for (const WallpaperFile& file : wallpaperFiles(id, directory.path)) {
    std::vector<std::uint8_t> bytes;
    if (!read(file.source, bytes)) {
      engine::log("wallpaper: %s cannot be read", file.source.c_str());
      result.failures.push_back(fileName(file.source) + localized(": 元の画像が読めません", ": the picture cannot be read"));
      continue;
    }
    std::string error;
    // Written under a temporary name, flushed and renamed, never through a link: a failure
    // leaves the old file (or none), not a cut-off one.
    if (!writeFlushed(file.target, bytes, error)) {
      engine::log("wallpaper: %s", error.c_str());
      result.failures.push_back(fileName(file.target) + localized(": 書き込めません", ": cannot be written"));
      continue;
    }
    result.written.push_back(file.target);
  }
  return result;
}

WallpaperExportResult exportWallpaper(std::string_view id) {
  return exportWallpaper(id, wallpaperDirectory(), [](const std::string& source, std::vector<std::uint8_t>& bytes) {
    const engine::file::Blob blob = engine::file::load(source);
    if (!blob) return false;
    bytes.assign(blob.data(), blob.data() + blob.size());
    return true;
  });
}

std::string exportCompletionText(const WallpaperExportResult& result) {
  if (result.succeeded()) {
    if (result.directory.besideProgram) return localized(kWallpaperSavedText, kWallpaperSavedTextEnglish);
    std::string text = localized("保存が完了しました。\n画像は次のディレクトリに保存されています。\n",
                                 "The wallpaper was saved.\nThe pictures are in this directory:\n");
    text.append(shownDirectory(result.directory));
    return text;
  }
  std::string text = localized("画像の保存に失敗しました。", "The wallpaper could not be saved.");
  for (const std::string& line : result.failures) {
    text.push_back('\n');
    text.append(line);
  }
  if (!result.directory.path.empty()) {
    text.append(localized("\n保存先: ", "\nDirectory: "));
    text.append(shownDirectory(result.directory));
  }
  return text;
}
