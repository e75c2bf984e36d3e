/*
 * Builds the frame lists of the three textures and checks their geometry. Character and object
 * rectangles come from the sprite tables, while the display icons are placed by the numbers in
 * hudLayout. The names made by add are also the keys used to find a frame's recipe, so changing a
 * prefix here means changing the recipe's name too.
 */
#include "art_play/frame_layout.h"

#include <cstdio>

#include "formats/shipped_files.h"
#include "formats/sprite_frames.h"

namespace artplay {
namespace {

void add(TextureLayout& t, const char* prefix, int index, int x, int y, int w, int h) {
  // Longer names are cut to 63 characters.
  char name[64];
  std::snprintf(name, sizeof name, "%s %d", prefix, index);
  t.frames.push_back({name, index, x, y, w, h});
}

}  // namespace

TextureLayout characterLayout() {
  TextureLayout t{formats::shipped("img/chr.png"), sprites::kCharacterTextureWidth, sprites::kCharacterTextureHeight, {}};
  // The craft's entries 0-9 differ by character: TOVALI's are stored as 0-9 and SUNEKA's as
  // 200-209 (the game's table for character 1 holds them at 0-9 again).
  for (const sprites::FrameCut& f : sprites::characterFrameCuts(0)) {
    add(t, f.entry < 10 ? "chr tovali" : "chr", f.entry, f.u, f.v, f.w, f.h);
  }
  for (const sprites::FrameCut& f : sprites::characterFrameCuts(1)) {
    // Entries from 10 up are taken from character 0 only; adding them again here would list a
    // frame twice wherever both tables share a rectangle, and validateLayout would report an
    // overlap.
    if (f.entry < 10) add(t, "chr suneka", 200 + f.entry, f.u, f.v, f.w, f.h);
  }
  return t;
}

TextureLayout objectLayout() {
  TextureLayout t{formats::shipped("img/obj.png"), sprites::kObjectTextureWidth, sprites::kObjectTextureHeight, {}};
  for (const sprites::FrameCut& f : sprites::objectFrameCuts()) add(t, "obj", f.entry, f.u, f.v, f.w, f.h);
  return t;
}

TextureLayout hudLayout() {
  TextureLayout t{formats::shipped("img/2d.png"), 128, 128, {}};
  for (int c = 0; c < 2; ++c) {
    add(t, "2d life", c, 0, 8 + 8 * c, 8, 8);
    add(t, "2d small missile", c, 8 * c, 48, 4, 8);
    add(t, "2d large missile", c, 8 * c, 56, 8, 16);
  }
  add(t, "2d incoming", 0, 72, 0, 16, 16);
  add(t, "2d cursor", 0, 72, 24, 32, 32);
  // Two columns and two rows: number 3 lands at x = 8 + 32 = 40, y = 24.
  for (int a = 0; a < 4; ++a) add(t, "2d lock", a, 8 + 32 * (a % 2), 24 * (a / 2), 32, 24);
  return t;
}

std::string validateLayout(const TextureLayout& layout) {
  std::string faults;
  auto fault = [&](const std::string& line) { faults += layout.file + ": " + line + "\n"; };
  for (const FrameRect& f : layout.frames) {
    // A frame without area skips the edge test, so it gets one message here rather than two.
    if (f.w <= 0 || f.h <= 0) {
      fault(f.name + " has no area");
    } else if (f.x < 0 || f.y < 0 || f.x + f.w > layout.width || f.y + f.h > layout.height) {
      char line[160];
      std::snprintf(line, sizeof line, "%s (%d, %d, %d x %d) is cut off by the %d x %d texture edge", f.name.c_str(),
                    f.x, f.y, f.w, f.h, layout.width, layout.height);
      fault(line);
    }
  }
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    for (std::size_t j = i + 1; j < layout.frames.size(); ++j) {
      const FrameRect& a = layout.frames[i];
      const FrameRect& b = layout.frames[j];
      // Touching edges are allowed: a frame at x 8 with width 32 ends at 40, and its neighbour may
      // start there. Each pair is tested once, because j starts after i.
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      if (!apart) fault(a.name + " overlaps " + b.name);
    }
  }
  return faults;
}

// Returns the first match in list order. Numbers repeat between the icon groups of hudLayout, so 0
// finds "2d life 0" there and never "2d cursor 0".
const FrameRect* findFrame(const TextureLayout& layout, int index) {
  for (const FrameRect& f : layout.frames)
    if (f.index == index) return &f;
  return nullptr;
}

}  // namespace artplay
