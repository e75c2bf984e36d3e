#pragma once
// The seven gallery wallpapers, each one scene of the game's world drawn as a vector
// recipe on a 640 x 480 user space. Rendering a recipe at another size is only a scale
// transform, so every size shows the same picture.
#include <cairo.h>

namespace art {

constexpr double kSceneW = 640, kSceneH = 480;

// Draws wallpaper `index` (0 to 6) onto `cr`, whose user space is the 640 x 480 scene.
void drawWallpaperScene(cairo_t* cr, int index);

// Short names for the review sheet.
const char* wallpaperTitle(int index);

}  // namespace art
