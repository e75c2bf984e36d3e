#pragma once
// The seven wallpapers of the gallery: their file ids, the unlock bit of each (bits 5 to 11
// of unlockFlags), the text shown while one is locked and the credit line shown once it is
// open. The pictures are the art team's own scenes.
#include <array>
#include <cstdint>
#include <string_view>

struct GalleryWallpaper {
  std::string_view id;        // "qxwp_a": img/wp/qxwp_a_640.png and the export pair
  int unlockBit;              // the bit of unlockFlags that opens it
  std::string_view lockText;  // shown while locked: what opens it
  std::string_view credit;    // shown once open: "イラスト: " + maker + (group)
  std::string_view lockTextEnglish;
  std::string_view creditEnglish;

  // The texts in the language the player reads (app/language.h).
  std::string_view lockedCaption() const;
  std::string_view openCaption() const;
};

inline constexpr int kGalleryWallpaperCount = 7;
extern const std::array<GalleryWallpaper, kGalleryWallpaperCount> kGalleryWallpapers;

// Which wallpapers the unlock flags open, by index.
std::array<bool, kGalleryWallpaperCount> unlockedWallpapers(std::uint32_t unlockFlags);
