#pragma once
// Writing a wallpaper to the player's disk: the 1024 and 1280 pictures, copied byte for byte
// into Wallpaper/ beside the program (made when it is missing), or, when the program
// directory takes no files (an installed copy), into the player's pictures directory.
// Each file is written under a temporary name and renamed into place, so a failed copy
// leaves nothing half-written; every failure is reported, never passed over.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The directory the wallpapers go to and whether it is the one beside the program.
struct WallpaperDirectory {
  std::string path;  // empty when there is no place at all
  bool besideProgram = true;
};

// "Wallpaper" (relative to the program directory, the current one) when it, or the program
// directory while it is missing, takes new files; otherwise the fallback below.
WallpaperDirectory wallpaperDirectory();
// $XDG_PICTURES_DIR/VORTELAN (an absolute XDG_PICTURES_DIR only), else
// $HOME/Pictures/VORTELAN; empty without either.
std::string wallpaperFallbackDirectory();

// The source and target names of one wallpaper id ("qxwp_a").
struct WallpaperFile {
  std::string source;  // "img/wp/qxwp_a_1024.png", read through the data files
  std::string target;  // "<directory>/qxwp_a_1024.png"
};
std::vector<WallpaperFile> wallpaperFiles(std::string_view id, const std::string& directory);

// Reads a source's whole bytes; false when it cannot be read.
using WallpaperSourceReader = std::function<bool(const std::string& source, std::vector<std::uint8_t>& bytes)>;

struct WallpaperExportResult {
  WallpaperDirectory directory;
  std::vector<std::string> written;   // targets written
  std::vector<std::string> failures;  // one line per file that was not written, for the dialog
  bool succeeded() const { return failures.empty() && !directory.path.empty(); }
};

// Copies the 1024 and then the 1280 picture of `id` into `directory`.
WallpaperExportResult exportWallpaper(std::string_view id, const WallpaperDirectory& directory,
                                      const WallpaperSourceReader& read);
// The same into wallpaperDirectory(), the sources read through the engine's data files
// (loose or in the pack).
WallpaperExportResult exportWallpaper(std::string_view id);

// The completion dialog's text: the game's own line when the copies are beside the program,
// where they went when they went to the fallback, and what failed when something did.
std::string exportCompletionText(const WallpaperExportResult& result);

// The text for copies that all went into Wallpaper/ beside the program.
extern const char* const kWallpaperSavedText;
extern const char* const kWallpaperSavedTextEnglish;
