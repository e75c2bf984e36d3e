/*
 * Holds the table of wallpapers, picks their texts by the current language and turns the unlock
 * flags into one bool per entry. The table index ties everything together: the gallery uses it for
 * the selection, the unlock array and the thumbnail's cell in the sheet.
 */
#include "frontend/gallery_wallpapers.h"

#include "app/language.h"

namespace {

// Every picture is a scene of the project's own art team, so every credit line names it.
constexpr std::string_view kArtTeam = "イラスト: VORTELAN ART TEAM (VORTELAN開発チーム)";
constexpr std::string_view kArtTeamEnglish = "Pictures: VORTELAN ART TEAM (the VORTELAN team)";

}  // namespace

// The values follow the struct's member order. Reordering entries also means reordering the
// thumbnail sheet, since a cell is found by index and not by id.
const std::array<GalleryWallpaper, kGalleryWallpaperCount> kGalleryWallpapers = {{
    {"qxwp_a", 5, "この壁紙はロックされています\n開放条件: 500万点以上獲得(難易度不問)", kArtTeam,
     "This wallpaper is locked. Any difficulty counts.\nTo open it: score 5,000,000 points", kArtTeamEnglish},
    {"qxwp_b", 6, "この壁紙はロックされています\n開放条件: 1000万点以上獲得(難易度不問)", kArtTeam,
     "This wallpaper is locked. Any difficulty counts.\nTo open it: score 10,000,000 points", kArtTeamEnglish},
    {"qxwp_c", 7, "この壁紙はロックされています\n開放条件: 1500万点以上獲得(難易度不問)", kArtTeam,
     "This wallpaper is locked. Any difficulty counts.\nTo open it: score 15,000,000 points", kArtTeamEnglish},
    {"qxwp_d", 8, "この壁紙はロックされています\n開放条件: STAGE8ボスを20秒以内に撃墜(難易度不問)", kArtTeam,
     "This wallpaper is locked. Any difficulty counts.\nTo open it: down the STAGE 8 boss in 20 seconds", kArtTeamEnglish},
    {"qxwp_e", 9, "この壁紙はロックされています\n開放条件: STAGE13をクリア(難易度不問)", kArtTeam,
     "This wallpaper is locked. Any difficulty counts.\nTo open it: clear STAGE 13", kArtTeamEnglish},
    {"qxwp_f", 10, "この壁紙はロックされています\n開放条件: STAGE13ボスを20秒以内に撃墜(難易度不問)", kArtTeam,
     "This wallpaper is locked. Any difficulty counts.\nTo open it: down the STAGE 13 boss in 20 seconds", kArtTeamEnglish},
    {"qxwp_g", 11, "この壁紙はロックされています\n開放条件: STAGE17をクリア(難易度不問)", kArtTeam,
     "This wallpaper is locked. Any difficulty counts.\nTo open it: clear STAGE 17", kArtTeamEnglish},
}};

// The language is asked on every call, so a change shows the next time the caption is drawn. Every
// language but Japanese gets the English text.
std::string_view GalleryWallpaper::lockedCaption() const {
  return language() == Language::Japanese ? lockText : lockTextEnglish;
}

std::string_view GalleryWallpaper::openCaption() const {
  return language() == Language::Japanese ? credit : creditEnglish;
}

std::array<bool, kGalleryWallpaperCount> unlockedWallpapers(std::uint32_t unlockFlags) {
  std::array<bool, kGalleryWallpaperCount> open{};
  for (int i = 0; i < kGalleryWallpaperCount; ++i) {
    // With flags 0x60, bits 5 and 6 are set, so entries 0 and 1 are open and the rest stay locked.
    open[static_cast<std::size_t>(i)] = ((unlockFlags >> kGalleryWallpapers[static_cast<std::size_t>(i)].unlockBit) & 1u) != 0;
  }
  return open;
}
