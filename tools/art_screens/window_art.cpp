// img/window.png: the dialog windows. The whole 256 x 256 image is the large window and
// each 256 x 128 half is a smaller one; every one of them is drawn centred on (160, 120)
// and the dialog puts its message at (36, 67) and its prompt on y 160. The message can
// run over the middle of the large window, so the halves keep their insides plain and
// meet at a quiet seam: framed glass with lit rims and corner brackets.
#include <cmath>

#include "formats/shipped_files.h"
#include "art_screens/previews.h"
#include "art_screens/recipes.h"
#include "art_screens/scenery.h"

namespace art {

namespace {

constexpr const char* kAsset = formats::shipped("img/window.png");
constexpr double kCut = 7;  // the outer corners are cut at 45 degrees

// The outline of one half: cut corners away from the seam, square ones at it.
void halfPath(cairo_t* cr, double top, bool upper) {
  // The seam edge runs to the exact texel border, so the halves join without a gap.
  const double x0 = 0.5, x1 = kWindowW - 0.5, y0 = upper ? top + 0.5 : top, y1 = upper ? top + 128 : top + 127.5;
  const double ct = upper ? kCut : 0, cb = upper ? 0 : kCut;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0 + ct, y0);
  cairo_line_to(cr, x1 - ct, y0);
  cairo_line_to(cr, x1, y0 + ct);
  cairo_line_to(cr, x1, y1 - cb);
  cairo_line_to(cr, x1 - cb, y1);
  cairo_line_to(cr, x0 + cb, y1);
  cairo_line_to(cr, x0, y1 - cb);
  cairo_line_to(cr, x0, y0 + ct);
  cairo_close_path(cr);
}

void drawHalf(Canvas& c, double top, bool upper) {
  cairo_t* cr = c.cr();
  const Rgb cyan = palette::cyan, shadow = palette::outline;
  // Glass: deep blue, a little lighter towards the lit top left.
  halfPath(cr, top, upper);
  setColour(cr, palette::shadow, 0.95);
  cairo_fill_preserve(cr);
  if (upper) {
    // A sheen from the lit corner, gone before the seam so the large window shows no step.
    cairo_pattern_t* sheen = cairo_pattern_create_radial(20, top + 10, 0, 20, top + 10, 112);
    addStop(sheen, 0, palette::skyMid, 0.45);
    addStop(sheen, 1, palette::skyMid, 0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
  } else {
    cairo_new_path(cr);
  }
  if (upper) {  // the glass catches the light along its top
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_rectangle(cr, kCut + 2, top + 3, kWindowW - 2 * kCut - 4, 1);
    cairo_fill(cr);
  }
  // Dark outer line for every background, then the lit rim inside it.
  halfPath(cr, top, upper);
  setColour(cr, shadow);
  cairo_set_line_width(cr, 1.0);
  cairo_save(cr);
  cairo_rectangle(cr, 0, upper ? top : top + 1, kWindowW, 127);  // leave the seam edge quiet
  cairo_clip(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, 0);
  const double y0 = top + 1.5, y1 = top + 126.5;
  cairo_set_line_width(cr, 1.0);
  // Top (or seam) edge, left edge, right edge, bottom (or seam) edge.
  const double ct = upper ? kCut : 0, cb = upper ? 0 : kCut;
  setColour(cr, upper ? cyan : palette::metal, upper ? 0.95 : 0.12);
  cairo_move_to(cr, 1.5 + ct, y0);
  cairo_line_to(cr, kWindowW - 1.5 - ct, y0);
  cairo_stroke(cr);
  setColour(cr, cyan, 0.8);
  cairo_move_to(cr, 1.5 + ct, y0);
  cairo_line_to(cr, 1.5, y0 + ct);
  cairo_line_to(cr, 1.5, y1 - cb);
  cairo_line_to(cr, 1.5 + cb, y1);
  cairo_stroke(cr);
  setColour(cr, palette::metal, 0.9);
  cairo_move_to(cr, kWindowW - 1.5 - ct, y0);
  cairo_line_to(cr, kWindowW - 1.5, y0 + ct);
  cairo_line_to(cr, kWindowW - 1.5, y1 - cb);
  cairo_line_to(cr, kWindowW - 1.5 - cb, y1);
  cairo_stroke(cr);
  setColour(cr, palette::metal, upper ? 0.12 : 0.9);
  cairo_move_to(cr, 1.5 + cb, y1);
  cairo_line_to(cr, kWindowW - 1.5 - cb, y1);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Corner brackets on the outer corners, a short tick where the halves meet.
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  setColour(cr, cyan);
  const double outerY = upper ? top + 3 : top + 125, dir = upper ? 1 : -1;
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 3 : kWindowW - 3, sx = side == 0 ? 1 : -1;
    cairo_move_to(cr, x + sx * (kCut + 2), outerY);
    cairo_line_to(cr, x + sx * (kCut + 26), outerY);
    if (side == 1) {  // the message starts close to the left edge: only the right side gets a tick
      cairo_move_to(cr, x, outerY + dir * (kCut + 2));
      cairo_line_to(cr, x, outerY + dir * (kCut + 18));
    }
    cairo_stroke(cr);
  }
  // A lit accent along the outer edge: the brand stripe of the interface.
  setColour(cr, palette::orange);
  cairo_rectangle(cr, kWindowW - 64, upper ? top + 3 : top + 124, 24, 1.5);
  cairo_fill(cr);
  setColour(cr, cyan, 0.55);
  cairo_rectangle(cr, kWindowW - 36, upper ? top + 3 : top + 124, 4, 1.5);
  cairo_rectangle(cr, kWindowW - 30, upper ? top + 3 : top + 124, 4, 1.5);
  cairo_fill(cr);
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
       "保存が完了しました。\nヴォルテランのインストール先の\nWallpaperディレクトリに画像が保存されています。", false},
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
  drawHalf(c, 0, true);
  drawHalf(c, 128, false);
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
