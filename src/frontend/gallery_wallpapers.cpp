#include "frontend/gallery_wallpapers.h"

namespace {

// Every picture is a scene of the project's own art team, so every credit line names it.
constexpr std::string_view kArtTeam = "イラスト: VORTELAN ART TEAM (VORTELAN開発チーム)";

}  // namespace

const std::array<GalleryWallpaper, kGalleryWallpaperCount> kGalleryWallpapers = {{
    {"qxwp_a", 5, "この壁紙はロックされています\n開放条件: 500万点以上獲得(難易度不問)", kArtTeam},
    {"qxwp_b", 6, "この壁紙はロックされています\n開放条件: 1000万点以上獲得(難易度不問)", kArtTeam},
    {"qxwp_c", 7, "この壁紙はロックされています\n開放条件: 1500万点以上獲得(難易度不問)", kArtTeam},
    {"qxwp_d", 8, "この壁紙はロックされています\n開放条件: STAGE8ボスを20秒以内に撃墜(難易度不問)", kArtTeam},
    {"qxwp_e", 9, "この壁紙はロックされています\n開放条件: STAGE13をクリア(難易度不問)", kArtTeam},
    {"qxwp_f", 10, "この壁紙はロックされています\n開放条件: STAGE13ボスを20秒以内に撃墜(難易度不問)", kArtTeam},
    {"qxwp_g", 11, "この壁紙はロックされています\n開放条件: STAGE17をクリア(難易度不問)", kArtTeam},
}};

std::array<bool, kGalleryWallpaperCount> unlockedWallpapers(std::uint32_t unlockFlags) {
  std::array<bool, kGalleryWallpaperCount> open{};
  for (int i = 0; i < kGalleryWallpaperCount; ++i) {
    open[static_cast<std::size_t>(i)] = ((unlockFlags >> kGalleryWallpapers[static_cast<std::size_t>(i)].unlockBit) & 1u) != 0;
  }
  return open;
}
