#pragma once
// The rectangles the game cuts out of the screen pictures. The game reads these images by
// these exact rectangles, so every recipe draws into them and the checks hold each
// picture to them before anything is written.
#include <array>
#include <string>

namespace art {

struct Rect {
  int x, y, w, h;
};

// The virtual 2D screen every picture is designed for.
constexpr int kScreenW = 320, kScreenH = 240;

// img/title.png: twelve logo pieces and the key picture. Each piece is drawn centred on
// (160 + offsetX, 110 + offsetY) once the logo has assembled, so the logo is designed on
// the screen and each piece is the part of it under its rectangle.
struct LogoPiece {
  Rect source;
  int offsetX, offsetY;
};
constexpr int kTitleW = 512, kTitleH = 512;
constexpr double kLogoCentreX = 160, kLogoCentreY = 110;
constexpr std::array<LogoPiece, 12> kLogoPieces{{
    {{8, 0, 46, 69}, -97, -34},    {{57, 13, 35, 54}, -54, -28},  {{93, 17, 35, 47}, -18, -28},
    {{129, 17, 33, 47}, 17, -28},  {{163, 15, 31, 49}, 50, -29},  {{195, 1, 49, 70}, 91, -32},
    {{0, 72, 47, 68}, -105, 38},   {{48, 72, 39, 55}, -61, 31},   {{87, 72, 42, 54}, -20, 31},
    {{130, 72, 39, 54}, 21, 31},   {{170, 72, 34, 57}, 59, 32},   {{205, 72, 49, 88}, 101, 48},
}};
constexpr Rect kTitlePicture{0, 160, 288, 201};

// Where a piece lands on the screen (its top left may fall on half pixels).
inline double pieceScreenLeft(const LogoPiece& p) { return kLogoCentreX + p.offsetX - p.source.w / 2.0; }
inline double pieceScreenTop(const LogoPiece& p) { return kLogoCentreY + p.offsetY - p.source.h / 2.0; }

// img/window.png: the whole image is the large dialog window, each half a smaller one.
// Every window is drawn centred on (160, 120); the message starts at (36, 67) and the
// prompt line is centred on y 160.
constexpr int kWindowW = 256, kWindowH = 256;
constexpr std::array<Rect, 2> kWindowPanels{{{0, 0, 256, 128}, {0, 128, 256, 128}}};
constexpr int kDialogTextX = 36, kDialogTextY = 67, kDialogPromptY = 160;

// img/cutin.png: three 320 x 128 panels drawn centred on (160, 120).
constexpr int kCutinW = 320, kCutinH = 384;
constexpr std::array<Rect, 3> kCutinPanels{{{0, 0, 320, 128}, {0, 128, 320, 128}, {0, 256, 320, 128}}};

// img/conf_bg.png: the options background above the extra-menu background.
constexpr int kConfW = 320, kConfH = 480;
constexpr Rect kOptionsBackground{0, 0, 320, 240};
constexpr Rect kExtraBackground{0, 240, 320, 240};

// img/staffN.png: 320 x 240, shown at twice the size over the whole screen.
constexpr int kStaffW = 320, kStaffH = 240;

// img/wp/wp_thumbs.png: seven thumbnails, the locked placeholder and the gallery background.
constexpr int kThumbsW = 1024, kThumbsH = 1024;
constexpr int kWallpaperCount = 7;
inline Rect thumbCell(int i) { return {(i % 4) * 256, (i / 4) * 192, 256, 192}; }
constexpr Rect kThumbPlaceholder{768, 192, 256, 192};
constexpr Rect kGalleryBackground{0, 384, 320, 240};

// The wallpaper sizes: the full-screen picture and the two export versions.
struct WallpaperSize {
  int width, height;
  const char* suffix;
};
constexpr std::array<WallpaperSize, 3> kWallpaperSizes{{{640, 480, "640"}, {1024, 768, "1024"}, {1280, 960, "1280"}}};
inline std::string wallpaperId(int i) { return std::string("qxwp_") + static_cast<char>('a' + i); }

}  // namespace art
