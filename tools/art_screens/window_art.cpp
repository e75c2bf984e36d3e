// img/window.png: the dialog windows. The whole 256 x 256 image is the large window and
// each 256 x 128 half is a smaller one; every one of them is drawn centred on (160, 120)
// and the dialog puts its message at (36, 67) and its prompt on y 160. Centred on the
// 240-line screen, the large window shows only its rows 8 to 247: its frame lies in those
// rows, and the glass runs through the middle in one piece, since a message of five lines
// crosses it. The halves are the top and the bottom of that window: each has the frame on
// its outer side and the corner marks of the right rim where it ends at the middle, so no
// line ever crosses the large window.
#include <cmath>

#include "formats/shipped_files.h"
#include "art_screens/previews.h"
#include "art_screens/recipes.h"
#include "art_screens/scenery.h"

namespace art {

namespace {

constexpr const char* kAsset = formats::shipped("img/window.png");
constexpr double kCut = 7;  // the outer corners are cut at 45 degrees
// The rows the large window shows on the screen; nothing is drawn outside them.
constexpr double kTop = 8, kBottom = 248;
constexpr double kMiddle = 128;

void outline(cairo_t* cr, double inset) {
  const double x0 = inset, x1 = kWindowW - inset, y0 = kTop + inset, y1 = kBottom - inset, c = kCut;
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + c, y0);
  cairo_line_to(cr, x1 - c, y0);
  cairo_line_to(cr, x1, y0 + c);
  cairo_line_to(cr, x1, y1 - c);
  cairo_line_to(cr, x1 - c, y1);
  cairo_line_to(cr, x0 + c, y1);
  cairo_line_to(cr, x0, y1 - c);
  cairo_line_to(cr, x0, y0 + c);
  cairo_close_path(cr);
}

void drawWindow(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgb cyan = palette::cyan;
  // Glass: deep blue, a little lighter towards the lit top left; the sheen fades long before
  // the middle.
  outline(cr, 0);
  setColour(cr, palette::shadow, 0.95);
  cairo_fill_preserve(cr);
  cairo_pattern_t* sheen = cairo_pattern_create_radial(20, kTop + 10, 0, 20, kTop + 10, 112);
  addStop(sheen, 0, palette::skyMid, 0.45);
  addStop(sheen, 1, palette::skyMid, 0);
  cairo_set_source(cr, sheen);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
  // The glass catches the light along its top.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  cairo_rectangle(cr, kCut + 2, kTop + 3, kWindowW - 2 * kCut - 4, 1);
  cairo_fill(cr);
  // Dark outer line for every background, then the lit rim inside it: cyan on the lit top
  // and left, metal on the right and bottom.
  outline(cr, 0.5);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  const double x0 = 1.5, x1 = kWindowW - 1.5, y0 = kTop + 1.5, y1 = kBottom - 1.5;
  setColour(cr, cyan, 0.95);
  cairo_move_to(cr, x0 + kCut, y0);
  cairo_line_to(cr, x1 - kCut, y0);
  cairo_stroke(cr);
  setColour(cr, cyan, 0.8);
  cairo_move_to(cr, x0 + kCut, y0);
  cairo_line_to(cr, x0, y0 + kCut);
  cairo_line_to(cr, x0, y1 - kCut);
  cairo_line_to(cr, x0 + kCut, y1);
  cairo_stroke(cr);
  setColour(cr, palette::metal, 0.9);
  cairo_move_to(cr, x1 - kCut, y0);
  cairo_line_to(cr, x1, y0 + kCut);
  cairo_line_to(cr, x1, y1 - kCut);
  cairo_line_to(cr, x1 - kCut, y1);
  cairo_line_to(cr, x0 + kCut, y1);
  cairo_stroke(cr);
  // Corner brackets on the four outer corners; the message starts close to the left edge,
  // so only the right rim gets upright ticks.
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  setColour(cr, cyan);
  for (const double edgeY : {kTop + 3, kBottom - 3}) {
    const double dir = edgeY < kMiddle ? 1 : -1;
    for (int side = 0; side < 2; ++side) {
      const double x = side == 0 ? 3 : kWindowW - 3, sx = side == 0 ? 1 : -1;
      cairo_move_to(cr, x + sx * (kCut + 2), edgeY);
      cairo_line_to(cr, x + sx * (kCut + 26), edgeY);
      if (side == 1) {
        cairo_move_to(cr, x, edgeY + dir * (kCut + 2));
        cairo_line_to(cr, x, edgeY + dir * (kCut + 18));
      }
    }
    cairo_stroke(cr);
  }
  // Where the halves end: a bright mark on the right rim, one half on each side of the
  // middle, that reads as the corner of either half and as an accent of the large window.
  cairo_move_to(cr, kWindowW - 3, kMiddle - 14);
  cairo_line_to(cr, kWindowW - 3, kMiddle + 14);
  cairo_stroke(cr);
  // A lit accent along the top and bottom edges: the brand stripe of the interface.
  for (const double y : {kTop + 3, kBottom - 4.5}) {
    setColour(cr, palette::orange);
    cairo_rectangle(cr, kWindowW - 64, y, 24, 1.5);
    cairo_fill(cr);
    setColour(cr, cyan, 0.55);
    cairo_rectangle(cr, kWindowW - 36, y, 4, 1.5);
    cairo_rectangle(cr, kWindowW - 30, y, 4, 1.5);
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A stand-in for the screen behind a dialog: the dusk sky of the title.
void backdrop(cairo_t* cr) {
  verticalGradient(cr, kScreenW, 0, kScreenH, {{0, palette::outline}, {0.5, palette::skyMid},
                                               {0.8, hex("#a06a7a")}, {1, palette::fireOrange}});
  stars(cr, kScreenW, 120, 50, 5);
  sun(cr, 160, 236, 20, palette::fireWhite, palette::fireOrange, 5);
}

void writeDialogPreviews(const std::string& dataTree, const toolkit::Image& image) {
  MockText font(dataTree);
  cairo_surface_t* tex = surfaceFromImage(image);
  struct Mock {
    const char* file;
    Rect region;
    const char* text;
    bool yesNo;
  };
  const Mock mocks[] = {
      {"dialog_window_whole.png", {0, 0, kWindowW, kWindowH},
       "EXTRA MENUの\"GAME MODE\"が\n有効になりました。\nミサイルが無制限に撃てるモードと、\nバルカン射程が伸びる代わりに、ミサイルが撃て\nなくなる超上級モードが遊べます。",
       false},
      {"dialog_window_whole_yesno.png", {0, 0, kWindowW, kWindowH},
       "この画像をディスクに出力します。\nよろしいですか?", true},
      {"dialog_window_upper.png", kWindowPanels[0],
       "ファイル照合に失敗しました。\nデータファイルが壊れているかもしれません。", false},
      {"dialog_window_lower.png", kWindowPanels[1],
       "保存が完了しました。\nヴォルテランのインストール先の\nWallpaperディレクトリに\n画像が保存されています。", false},
  };
  for (const auto& m : mocks) {
    Canvas screen(kScreenW, kScreenH, kScreenAntialias);
    cairo_t* cr = screen.cr();
    backdrop(cr);
    const double left = 160 - m.region.w / 2.0, top = 120 - m.region.h / 2.0;
    cairo_save(cr);
    cairo_rectangle(cr, left, top, m.region.w, m.region.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, tex, left - m.region.x, top - m.region.y);
    cairo_paint(cr);
    cairo_restore(cr);
    font.japanese(m.text, kDialogTextX, kDialogTextY, 1.0);
    if (m.yesNo) {
      font.centred(cr, "YES", 120, kDialogPromptY, 0xFFFFC000);
      font.centred(cr, "NO", 200, kDialogPromptY, 0xC0FFFFFF);
    } else {
      font.centred(cr, "VULCAN TO CLOSE", 160, kDialogPromptY, 0xFFFFC000);
    }
    writeScreenPreview(previewDir(dataTree) + "/" + m.file, screen, &font);
  }
  cairo_surface_destroy(tex);
}

}  // namespace

void makeWindow(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks) {
  for (std::size_t i = 0; i < kWindowPanels.size(); ++i)
    checks.inside(kAsset, "window panel " + std::to_string(i), kWindowPanels[i], kWindowW, kWindowH);
  Canvas c(kWindowW, kWindowH, kScreenAntialias);
  drawWindow(c);
  toolkit::Image image = c.image();
  for (std::size_t i = 0; i < kWindowPanels.size(); ++i)
    checks.hasContent(kAsset, "window panel " + std::to_string(i), image, kWindowPanels[i], 0.9);
  // The message and the prompt must sit on the glass of every window.
  const Rect large{0, 0, kWindowW, kWindowH};
  for (const Rect& r : {large, kWindowPanels[0], kWindowPanels[1]}) {
    const int tx = kDialogTextX - (160 - r.w / 2) + r.x, ty = kDialogTextY - (120 - r.h / 2) + r.y;
    const int py = kDialogPromptY - (120 - r.h / 2) + r.y;
    if (tx < r.x || ty < r.y || py >= r.y + r.h)
      checks.fail(kAsset, "a window would not frame the message at (36, 67) and the prompt at y 160");
  }
  if (!c.ok()) checks.fail(kAsset, "cairo failed to draw it");
  writeDialogPreviews(dataTree, image);
  toolkit::bleedColour(image);
  outputs.push_back({kAsset, std::move(image)});
}

}  // namespace art
