#include "formats/shipped_files.h"
#include "art_play/frame_layout.h"

#include <cstdio>

namespace artplay {
namespace {

void add(TextureLayout& t, const char* prefix, int index, int x, int y, int w, int h) {
  char name[64];
  std::snprintf(name, sizeof name, "%s %d", prefix, index);
  t.frames.push_back({name, index, x, y, w, h});
}

}  // namespace

TextureLayout characterLayout() {
  TextureLayout t{formats::shipped("img/chr.png"), 1024, 1024, {}};
  // Player craft: entries 0-9 of TOVALI and of SUNEKA (stored as 200-209, the table
  // entries the game builds for character 1 are 0-9 again).
  for (int k = 0; k < 10; ++k) add(t, "chr tovali", k, 64 * (k % 5), 64 * (k / 5), 64, 64);
  for (int k = 0; k < 10; ++k) add(t, "chr suneka", 200 + k, 64 * (k % 5), 576 + 80 * (k / 5), 64, 80);
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 4; ++i) add(t, "chr", 10 + 4 * g + i, 32 * i, 128 + 32 * g, 32, 32);
  for (int k = 26; k <= 30; ++k) add(t, "chr", k, 24 * (k - 26), 256, 24, 24);
  add(t, "chr", 31, 0, 288, 32, 32);
  add(t, "chr", 32, 32, 288, 32, 32);
  add(t, "chr", 33, 64, 288, 32, 32);
  for (int k = 34; k <= 41; ++k) add(t, "chr", k, 128 + 32 * (k - 34), 128, 32, 32);
  for (int k = 42; k <= 49; ++k) add(t, "chr", k, 128 + 32 * (k - 42), 160, 32, 32);
  for (int d = 50; d <= 70; d += 10)
    for (int j = 0; j < 10; ++j) add(t, "chr", d + j, 128 + 64 * j, d == 50 ? 192 : d == 60 ? 256 : 320, 64, 64);
  for (int k = 80; k <= 83; ++k) add(t, "chr", k, 288 + 64 * (k - 80), 384, 64, 88);
  for (int k = 84; k <= 87; ++k) add(t, "chr", k, 320 + 72 * (k - 84), 472, 72, 96);
  for (int k = 88; k <= 91; ++k) add(t, "chr", k, 72 * (k - 88), 384, 72, 80);
  for (int k = 92; k <= 96; ++k) add(t, "chr", k, 320 + 64 * (k - 92), 0, 64, 128);
  add(t, "chr", 97, 0, 480, 64, 80);
  add(t, "chr", 98, 64, 480, 64, 80);
  add(t, "chr", 99, 128, 480, 88, 88);
  add(t, "chr", 100, 216, 480, 88, 88);
  for (int k = 101; k <= 104; ++k) add(t, "chr", k, 32 * (k - 101), 320, 32, 32);
  add(t, "chr", 105, 0, 736, 192, 192);
  add(t, "chr", 106, 320, 576, 448, 352);
  add(t, "chr", 107, 384, 128, 64, 64);
  add(t, "chr", 108, 448, 128, 32, 32);
  add(t, "chr", 109, 96, 288, 32, 32);
  return t;
}

TextureLayout objectLayout() {
  TextureLayout t{formats::shipped("img/obj.png"), 512, 1024, {}};
  struct Row { int index, x, y, w, h; };
  static const Row rows[] = {
      {0, 224, 384, 64, 64},   {1, 288, 384, 64, 64},   {2, 224, 448, 64, 64},   {3, 288, 448, 64, 64},
      {4, 224, 512, 64, 64},   {5, 288, 512, 64, 64},   {6, 224, 576, 64, 64},   {7, 288, 576, 64, 64},
      {8, 224, 640, 64, 64},   {10, 352, 0, 128, 64},   {11, 352, 64, 128, 64},  {12, 352, 128, 160, 64},
      {13, 352, 192, 160, 64}, {14, 352, 256, 160, 64}, {15, 352, 320, 160, 64}, {16, 352, 384, 160, 64},
      {17, 352, 448, 160, 64}, {18, 0, 0, 128, 288},    {19, 0, 288, 64, 320},   {20, 64, 288, 64, 320},
      {21, 128, 288, 64, 320}, {22, 224, 128, 128, 256}, {23, 224, 32, 128, 96}, {24, 0, 640, 192, 64},
      {25, 384, 512, 128, 512}, {26, 288, 640, 64, 64},
  };
  for (const Row& r : rows) add(t, "obj", r.index, r.x, r.y, r.w, r.h);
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
  for (int a = 0; a < 4; ++a) add(t, "2d lock", a, 8 + 32 * (a % 2), 24 * (a / 2), 32, 24);
  return t;
}

std::string validateLayout(const TextureLayout& layout) {
  std::string faults;
  auto fault = [&](const std::string& line) { faults += layout.file + ": " + line + "\n"; };
  for (const FrameRect& f : layout.frames) {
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
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      if (!apart) fault(a.name + " overlaps " + b.name);
    }
  }
  return faults;
}

const FrameRect* findFrame(const TextureLayout& layout, int index) {
  for (const FrameRect& f : layout.frames)
    if (f.index == index) return &f;
  return nullptr;
}

}  // namespace artplay
