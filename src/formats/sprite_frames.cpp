/*
 * Supplies the source rectangles and animation links for the two play textures. The ground objects
 * are a constant table, while buildCharacter() computes the character tables, deriving positions
 * and successors from the entry number because the cuts lie in regular rows. Both character tables
 * are built together on the first request and then kept, so the returned spans stay usable while
 * the program runs. `next` names an entry number, not a position in the span: the object table has
 * no entry 9, so the two differ there.
 */
#include "formats/sprite_frames.h"

#include <array>
#include <vector>

namespace sprites {
namespace {

// Fits by width and puts the anchor at 0. With `next` and `delay` left at their defaults the cut
// is a still picture.
constexpr FrameCut square(int entry, int u, int v, int side, float length, int next = kNoNext, int delay = 0,
                           int kind = kPlain) {
  return {entry, kind, u, v, side, side, Fit::Width, length, 0.0f, next, delay};
}

// objectFrames: no animation; entries 9 and 27 and above are empty.
constexpr FrameCut kObjects[] = {
    {0, 0, 224, 384, 64, 64, Fit::Width, 9, 12, kNoNext, 0},
    {1, 0, 288, 384, 64, 64, Fit::Width, 9, 28, kNoNext, 0},
    {2, 0, 224, 448, 64, 64, Fit::Width, 9, -18, kNoNext, 0},
    {3, 0, 288, 448, 64, 64, Fit::Width, 9, 32, kNoNext, 0},
    {4, 0, 224, 512, 64, 64, Fit::Width, 9, 12, kNoNext, 0},
    {5, 0, 288, 512, 64, 64, Fit::Width, 9, 12, kNoNext, 0},
    {6, 0, 224, 576, 64, 64, Fit::Width, 9, 32, kNoNext, 0},
    {7, 0, 288, 576, 64, 64, Fit::Width, 9, 12, kNoNext, 0},
    {8, 0, 224, 640, 64, 64, Fit::Width, 9, 12, kNoNext, 0},
    {10, 0, 352, 0, 128, 64, Fit::Width, 18, -32, kNoNext, 0},
    {11, 0, 352, 64, 128, 64, Fit::Width, 18, -32, kNoNext, 0},
    {12, 0, 352, 128, 160, 64, Fit::Width, 13, 30, kNoNext, 0},
    {13, 0, 352, 192, 160, 64, Fit::Width, 13, 30, kNoNext, 0},
    {14, 0, 352, 256, 160, 64, Fit::Width, 13, 30, kNoNext, 0},
    {15, 0, 352, 320, 160, 64, Fit::Width, 13, 30, kNoNext, 0},
    {16, 0, 352, 384, 160, 64, Fit::Width, 13, 30, kNoNext, 0},
    {17, 0, 352, 448, 160, 64, Fit::Width, 13, 30, kNoNext, 0},
    {18, 1, 0, 0, 128, 288, Fit::Height, 21, 140, kNoNext, 0},
    {19, 1, 0, 288, 64, 320, Fit::Height, 26, 156, kNoNext, 0},
    {20, 1, 64, 288, 64, 320, Fit::Height, 26, 156, kNoNext, 0},
    {21, 1, 128, 288, 64, 320, Fit::Height, 26, 156, kNoNext, 0},
    {22, 1, 224, 128, 128, 256, Fit::Height, 18, 120, kNoNext, 0},
    {23, 1, 224, 32, 128, 96, Fit::Width, 11, 56, kNoNext, 0},
    {24, 0, 0, 640, 192, 64, Fit::Width, 14, -30, kNoNext, 0},
    {25, 1, 384, 512, 128, 512, Fit::Height, 29, 240, kNoNext, 0},
    {26, 0, 288, 640, 64, 64, Fit::Width, 9, -18, kNoNext, 0},
};

// The next entry of `k` in a loop of four starting at `first`.
constexpr int loopNext(int k, int first) { return first + (k - first + 1) % 4; }
// Pairs (0-1, 2-3, ...) lead to each other.
constexpr int partner(int k) { return k % 2 == 0 ? k + 1 : k - 1; }

// Appends entries 0 to 109 without a gap. Only 0-9 depend on `character`, so a change further down
// alters both tables.
std::vector<FrameCut> buildCharacter(int character) {
  std::vector<FrameCut> t;
  // 0-9: the craft's five poses in pairs.
  for (int k = 0; k < 10; ++k) {
    // Five cuts to a row: entry 7 lies at u 128, v 64 and alternates with 6 every 4 frames.
    if (character == 0) {
      t.push_back({k, kPlain, 64 * (k % 5), 64 * (k / 5), 64, 64, Fit::Height, 1.4f, 0, partner(k), 4});
    } else {
      // These cuts are 80 pixels tall and their rows start at 576, so entry 7 lies at v 656 here.
      t.push_back({k, kPlain, 64 * (k % 5), 576 + 80 * (k / 5), 64, 80, Fit::Height, 1.5f, 0, partner(k), 4});
    }
  }
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 4; ++i) {
      // Each group has its own row and loops within itself: g 1, i 3 gives entry 17 at u 96, v
      // 160, which returns to 14.
      const int k = 10 + 4 * g + i;
      t.push_back(square(k, 32 * i, 128 + 32 * g, 32, 4.3f, loopNext(k, 10 + 4 * g), 6));
    }
  for (int k = 26; k <= 30; ++k) t.push_back(square(k, 24 * (k - 26), 256, 24, 2.1f));
  t.push_back(square(31, 0, 288, 32, 1.1f));
  t.push_back(square(32, 32, 288, 32, 1.3f));
  t.push_back(square(33, 64, 288, 32, 0.6f));
  // 34-49: the explosion, a chain that stops at 49.
  for (int k = 34; k <= 49; ++k) {
    // Eight frames to a row, and the second row starts again at u 128: entry 45 is cut at u 224, v
    // 160.
    const int u = k <= 41 ? 128 + 32 * (k - 34) : 128 + 32 * (k - 42);
    const int v = k <= 41 ? 128 : 160;
    t.push_back(square(k, u, v, 32, 6.0f, k < 49 ? k + 1 : kNoNext, k < 49 ? 3 : 0));
  }
  // Three sets of ten, one texture row each. In a set, 0-3 form two alternating pairs, while 4 and
  // 5 last 8 frames and lead into the loop 6-9: in the set at 60, 64 goes to 66 and 69 returns to
  // 66.
  for (int d = 50; d <= 70; d += 10) {
    const int v = d == 50 ? 192 : d == 60 ? 256 : 320;
    for (int j = 0; j < 10; ++j) {
      int next = kNoNext, delay = 0;
      if (j < 4) {
        next = d + partner(j);
        delay = 4;
      } else if (j < 6) {
        next = d + 6;
        delay = 8;
      } else {
        next = loopNext(d + j, d + 6);
        delay = 4;
      }
      t.push_back(square(d + j, 128 + 64 * j, v, 64, 4.1f, next, delay));
    }
  }
  for (int k = 80; k <= 83; ++k)
    t.push_back({k, kLargeEnemy, 288 + 64 * (k - 80), 384, 64, 88, Fit::Height, 2.8f, 0, loopNext(k, 80), 6});
  for (int k = 84; k <= 87; ++k)
    t.push_back({k, kLargeEnemy, 320 + 72 * (k - 84), 472, 72, 96, Fit::Height, 3.0f, 0, loopNext(k, 84), 4});
  for (int k = 88; k <= 91; ++k)
    t.push_back({k, kLargeEnemy, 72 * (k - 88), 384, 72, 80, Fit::Height, 2.7f, 0, loopNext(k, 88), 5});
  for (int k = 92; k <= 96; ++k)
    t.push_back({k, kPlain, 320 + 64 * (k - 92), 0, 64, 128, Fit::Height, 2.8f, 0, kNoNext, 1});
  // The next two pairs start on an odd entry, where partner() would give 96 for 97, so their links
  // are written out.
  t.push_back({97, kPlain, 0, 480, 64, 80, Fit::Height, 1.6f, 0, 98, 4});
  t.push_back({98, kPlain, 64, 480, 64, 80, Fit::Height, 1.6f, 0, 97, 4});
  t.push_back(square(99, 128, 480, 88, 1.6f, 100, 4));
  t.push_back(square(100, 216, 480, 88, 1.6f, 99, 4));
  for (int k = 101; k <= 104; ++k) t.push_back(square(k, 32 * (k - 101), 320, 32, 1.3f, loopNext(k, 101), 6));
  // The anchors of this cut and the next are half their source height: 96 of 192 and 176 of 352.
  t.push_back({105, kPlain, 0, 736, 192, 192, Fit::Width, 7.6f, 96, kNoNext, 0});
  t.push_back({106, kPlain, 320, 576, 448, 352, Fit::Height, 60.0f, 176, kNoNext, 0});
  t.push_back(square(107, 384, 128, 64, 1.0f));
  t.push_back(square(108, 448, 128, 32, 1.0f));
  t.push_back(square(109, 96, 288, 32, 1.3f));
  return t;
}

}  // namespace

std::span<const FrameCut> objectFrameCuts() { return kObjects; }

std::span<const FrameCut> characterFrameCuts(int character) {
  // A local static is initialised once, even if several threads make the first call.
  static const std::array<std::vector<FrameCut>, 2> tables = {buildCharacter(0), buildCharacter(1)};
  // Every value but 1 gets the table of character 0, so the index stays inside the array.
  return tables[character == 1 ? 1 : 0];
}

}  // namespace sprites
