// The screen pictures in the generated data tree: every file is there at the size the
// game expects, and the rectangles the game cuts out of them hold what they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art_screens/support/picture.h"

namespace {

using art_test::loadPicture;
using art_test::Picture;

struct Rect {
  int x, y, w, h;
};

// Share of the rectangle's texels with alpha above `threshold`.
double visibleShare(const Picture& p, Rect r, int threshold = 16) {
  long visible = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) visible += p.at(x, y)[3] > threshold;
  return static_cast<double>(visible) / (static_cast<double>(r.w) * r.h);
}

bool inside(Rect r, const Picture& p) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= p.width && r.y + r.h <= p.height; }

TEST(ScreenPictures, EveryFileIsThereAtItsSize) {
  struct Expected {
    std::string path;
    int w, h;
  };
  std::vector<Expected> files = {
      {"img/title.png", 512, 512},   {"img/window.png", 256, 256}, {"img/cutin.png", 320, 384},
      {"img/conf_bg.png", 320, 480}, {"img/staff1.png", 320, 240}, {"img/staff2.png", 320, 240},
      {"img/staff3.png", 320, 240},  {"img/staff4.png", 320, 240}, {"img/staff4b.png", 320, 240},
      {"img/wp/wp_thumbs.png", 1024, 1024},
  };
  for (char id = 'a'; id <= 'g'; ++id) {
    const std::string base = std::string("img/wp/qxwp_") + id;
    files.push_back({base + "_640.png", 640, 480});
    files.push_back({base + "_1024.png", 1024, 768});
    files.push_back({base + "_1280.png", 1280, 960});
  }
  for (const auto& f : files) {
    const Picture p = loadPicture(f.path);
    ASSERT_TRUE(p.loaded()) << f.path << " is missing or unreadable in " << art_test::dataTree();
    EXPECT_EQ(p.width, f.w) << f.path;
    EXPECT_EQ(p.height, f.h) << f.path;
  }
}

TEST(ScreenPictures, TitleLogoPiecesAndPictureLieInsideTheTitleImage) {
  // The source rectangles the title screen cuts from img/title.png.
  const Rect pieces[12] = {{8, 0, 46, 69},   {57, 13, 35, 54}, {93, 17, 35, 47},  {129, 17, 33, 47},
                           {163, 15, 31, 49}, {195, 1, 49, 70}, {0, 72, 47, 68},   {48, 72, 39, 55},
                           {87, 72, 42, 54},  {130, 72, 39, 54}, {170, 72, 34, 57}, {205, 72, 49, 88}};
  const Rect picture{0, 160, 288, 201};
  const Picture title = loadPicture("img/title.png");
  ASSERT_TRUE(title.loaded()) << "img/title.png is missing";
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(inside(pieces[i], title)) << "piece " << i;
    EXPECT_GT(visibleShare(title, pieces[i]), 0.05) << "piece " << i << " is (nearly) empty";
  }
  ASSERT_TRUE(inside(picture, title));
  EXPECT_GT(visibleShare(title, picture), 0.8) << "the key picture is mostly see-through";
  // Nothing of the logo may run into a piece's border: it would be cut off on the screen,
  // where the pieces stand apart by a pixel or two.
  for (int i = 0; i < 12; ++i) {
    const Rect r = pieces[i];
    int strongest = 0;
    for (int x = r.x; x < r.x + r.w; ++x)
      strongest = std::max({strongest, int(title.at(x, r.y)[3]), int(title.at(x, r.y + r.h - 1)[3])});
    for (int y = r.y; y < r.y + r.h; ++y)
      strongest = std::max({strongest, int(title.at(r.x, y)[3]), int(title.at(r.x + r.w - 1, y)[3])});
    EXPECT_LT(strongest, 48) << "piece " << i << " is cut at its border (alpha " << strongest << ")";
  }
}

TEST(ScreenPictures, EveryDialogWindowFramesTheMessageAndThePrompt) {
  // Each window is drawn centred on (160, 120): the message starts at (36, 67), the
  // prompt is centred on y 160 from x 120 (YES) to 200 (NO).
  const Picture window = loadPicture("img/window.png");
  ASSERT_TRUE(window.loaded()) << "img/window.png is missing";
  const Rect windows[3] = {{0, 0, window.width, window.height}, {0, 0, 256, 128}, {0, 128, 256, 128}};
  for (const Rect& w : windows) {
    ASSERT_TRUE(inside(w, window));
    const int left = 160 - w.w / 2, top = 120 - w.h / 2;
    auto alphaAt = [&](int sx, int sy) { return window.at(w.x + sx - left, w.y + sy - top)[3]; };
    EXPECT_GT(alphaAt(36, 67), 200) << "message corner not on the glass of window at y " << w.y << " (" << w.h << " high)";
    for (int x : {104, 120, 160, 200, 216}) EXPECT_GT(alphaAt(x, 160), 200) << "prompt at x " << x;
    EXPECT_GT(visibleShare(window, w), 0.9);
  }
}

// The large window is drawn whole, centred on the 240-line screen: only its rows 8 to 247
// are seen. Its frame must lie in them (top and bottom rims drawn, nothing beyond), and no
// line may cross the glass between them, where a message of five lines runs.
TEST(ScreenPictures, TheLargeWindowIsFramedOnTheScreenAndHasNoSeam) {
  const Picture window = loadPicture("img/window.png");
  ASSERT_TRUE(window.loaded()) << "img/window.png is missing";
  ASSERT_EQ(window.height, 256);
  const int mid = window.width / 2;
  for (int y : {0, 7, 248, 255}) {
    int strongest = 0;
    for (int x = 0; x < window.width; ++x) strongest = std::max(strongest, int(window.at(x, y)[3]));
    EXPECT_LT(strongest, 16) << "row " << y << " lies off the screen but is drawn";
  }
  // The rims: the brightest of the rows next to each edge stands out from the glass.
  auto brightness = [&](int x, int y) {
    const std::uint8_t* p = window.at(x, y);
    return (int(p[0]) + int(p[1]) + int(p[2])) * int(p[3]) / 255;
  };
  const int glass = brightness(mid, 128);
  int top = 0, bottom = 0;
  for (int y = 8; y < 12; ++y) top = std::max(top, brightness(mid - 40, y));
  for (int y = 244; y < 248; ++y) bottom = std::max(bottom, brightness(mid - 40, y));
  EXPECT_GT(top, glass + 60) << "no rim along the top of the seen rows";
  EXPECT_GT(bottom, glass + 60) << "no rim along the bottom of the seen rows";
  // Row by row across the text's columns, the glass changes only gently.
  auto rowMean = [&](int y) {
    double sum = 0;
    for (int x = 8; x < window.width - 12; ++x) sum += brightness(x, y);
    return sum / (window.width - 20);
  };
  for (int y = 20; y < 236; ++y)
    EXPECT_LT(std::abs(rowMean(y + 1) - rowMean(y)), 4.0) << "a line crosses the glass between rows " << y << " and "
                                                          << y + 1;
}

TEST(ScreenPictures, CutinPanelsAndMenuBackgroundsAreWholePictures) {
  const Picture cutin = loadPicture("img/cutin.png");
  const Picture conf = loadPicture("img/conf_bg.png");
  ASSERT_TRUE(cutin.loaded() && conf.loaded()) << "img/cutin.png or img/conf_bg.png is missing";
  for (int i = 0; i < 3; ++i) {
    const Rect panel{0, 128 * i, 320, 128};
    ASSERT_TRUE(inside(panel, cutin));
    EXPECT_EQ(visibleShare(cutin, panel, 254), 1.0) << "cut-in panel " << i;
  }
  for (const Rect& half : {Rect{0, 0, 320, 240}, Rect{0, 240, 320, 240}}) {
    ASSERT_TRUE(inside(half, conf));
    EXPECT_EQ(visibleShare(conf, half, 254), 1.0) << "menu background at y " << half.y;
  }
}

}  // namespace
