// img/conf_bg.png: the options background (top half) and the extra-menu background
// (bottom half). The game writes the menu at x 48 from y 48 down in 16-pixel rows, the
// values from x 144 to about x 272, and two help lines from (16, 210); the pictures keep
// those places calm and dark and carry no text of their own.
#include <cmath>
#include <utility>
#include <vector>

#include "formats/shipped_files.h"
#include "art_screens/craft.h"
#include "art_screens/previews.h"
#include "art_screens/recipes.h"
#include "art_screens/scenery.h"

namespace art {

namespace {

constexpr const char* kAsset = formats::shipped("img/conf_bg.png");
// Size of one background, not of the sheet. options() and extras() each draw on a canvas of this
// size with its own origin, so neither depends on its place in the sheet.
constexpr double kW = 320, kH = 240;
// The menu panel and the help band.
constexpr double kPanelX = 34, kPanelY = 38, kPanelW = 268, kHelpY = 203;

// The band is 30 pixels deep on the left and 24 on the right, with the slope between x 200 and
// 210. The accent line repeats those points, so the two paths must change together.
void header(cairo_t* cr, Rgb accent) {
  setColour(cr, palette::outline, 0.85);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, kW, 0);
  cairo_line_to(cr, kW, 24);
  cairo_line_to(cr, 210, 24);
  cairo_line_to(cr, 200, 30);
  cairo_line_to(cr, 0, 30);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColour(cr, accent);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 0, 30);
  cairo_line_to(cr, 200, 30);
  cairo_line_to(cr, 210, 24);
  cairo_line_to(cr, kW, 24);
  cairo_stroke(cr);
  // Chevrons running to the right, brightest at the front.
  for (int i = 0; i < 6; ++i) {
    setColour(cr, accent, 0.25 + 0.13 * i);
    const double x = 236 + i * 12;
    cairo_move_to(cr, x, 7);
    cairo_line_to(cr, x + 6, 7);
    cairo_line_to(cr, x + 11, 12);
    cairo_line_to(cr, x + 6, 17);
    cairo_line_to(cr, x, 17);
    cairo_line_to(cr, x + 5, 12);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  setColour(cr, palette::orange);
  cairo_rectangle(cr, 16, 12, 28, 3);
  cairo_fill(cr);
  setColour(cr, accent, 0.6);
  cairo_rectangle(cr, 48, 12, 6, 3);
  cairo_rectangle(cr, 58, 12, 6, 3);
  cairo_fill(cr);
}

// The menu panel with faint guides between the 16-pixel rows.
void panel(cairo_t* cr, double height, int rows, Rgb accent) {
  chamferRect(cr, kPanelX, kPanelY, kPanelW, height, 8);
  setColour(cr, palette::outline, 0.6);
  cairo_fill_preserve(cr);
  setColour(cr, accent, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  setColour(cr, accent, 0.08);
  for (int i = 1; i < rows; ++i) {
    // Text rows are 8 pixels high in a 16-pixel pitch, so row 0 ends at y 56 and row 1 starts at
    // 64. The first guide covers 59.5 to 60.5, the middle of that gap.
    cairo_rectangle(cr, kPanelX + 8, 48 + 16 * i - 4.5, kPanelW - 16, 1);
  }
  cairo_fill(cr);
  // Row markers beside the labels.
  setColour(cr, accent, 0.45);
  for (int i = 0; i < rows; ++i) cairo_rectangle(cr, 40, 49 + 16 * i, 3, 6);
  cairo_fill(cr);
}

void helpBand(cairo_t* cr, Rgb accent) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kHelpY, 0, kH);
  addStop(g, 0, palette::outline, 0.75);
  addStop(g, 1, palette::outline, 0.9);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, kHelpY, kW, kH - kHelpY);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  setColour(cr, accent);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 0, kHelpY + 0.5);
  cairo_line_to(cr, kW, kHelpY + 0.5);
  cairo_stroke(cr);
  setColour(cr, accent, 0.6);
  cairo_rectangle(cr, 6, kHelpY + 7, 3, 24);
  cairo_fill(cr);
}

// A blueprint of TOVALI from above, faint, in the corner of the options screen.
void blueprint(cairo_t* cr, Rgb accent) {
  cairo_save(cr);
  place(cr, 268, 168, 0.5, 0.9);
  // The craft goes into a group that serves only as a mask: its alpha decides where the accent
  // lands and its own colours are dropped. Overlapping parts of the craft therefore end up in one
  // even tint instead of adding up.
  cairo_push_group(cr);
  drawCraft(cr, CraftKind::Tovali, 0.5, 0);
  cairo_pattern_t* craft = cairo_pop_group(cr);
  setColour(cr, accent, 0.14);
  cairo_mask(cr, craft);
  cairo_pattern_destroy(craft);
  cairo_restore(cr);
}

void options(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgb cyan = palette::cyan;
  verticalGradient(cr, kW, 0, kH, {{0, palette::outline}, {0.45, palette::skyDeep}, {1, palette::outline}});
  // Perspective floor grid below the panel.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 120, kW, kH - 120);
  cairo_clip(cr);
  setColour(cr, cyan, 0.12);
  cairo_set_line_width(cr, 1);
  for (int i = -10; i <= 10; ++i) {
    // Lines are 6 pixels apart at y 120 and 60 apart at the bottom edge, so they all aim at one
    // vanishing point near (160, 106.7), above the clipped area.
    cairo_move_to(cr, 160 + i * 6, 120);
    cairo_line_to(cr, 160 + i * 60, kH);
  }
  for (int i = 0; i < 9; ++i) {
    // The power 1.8 packs the cross lines towards the horizon: i = 1 gives about y 122.8, i = 4
    // about 154.5 and i = 7 about 214.4.
    const double y = 120 + (kH - 120) * std::pow(i / 8.0, 1.8);
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kW, y + 0.5);
  }
  // The whole grid is one path with one stroke, so crossings are no brighter than the lines
  // themselves.
  cairo_stroke(cr);
  cairo_restore(cr);
  // Drawn before the panel, whose 60 percent dark fill then dims the part of the craft that lies
  // behind the menu.
  blueprint(cr, cyan);
  header(cr, cyan);
  panel(cr, 150, 9, cyan);
  helpBand(cr, cyan);
}

void extras(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgb orange = palette::orange, cyan = palette::cyan;
  verticalGradient(cr, kW, 0, kH, {{0, palette::outline}, {0.5, hex("#2a2048")}, {1, palette::outline}});
  // The hangar: a lit pad under the menu with both craft parked on it.
  cairo_save(cr);
  cairo_translate(cr, 160, 174);
  cairo_scale(cr, 150, 26);
  cairo_pattern_t* pad = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  addStop(pad, 0, hex("#4a3a6a"), 0.9);
  addStop(pad, 0.7, hex("#2a2048"), 0.6);
  addStop(pad, 1, hex("#2a2048"), 0);
  cairo_set_source(cr, pad);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pad);
  cairo_restore(cr);
  // For beam() an angle of pi points straight down. Taking 0.05 off swings the far end right to
  // about x 118.5, and adding it swings the other one left to about 201.5, so the beams land on
  // the craft at x 118 and 202.
  beam(cr, 110, 30, M_PI - 0.05, 170, 30, hex("#ffe0b0"), 0.08);
  beam(cr, 210, 30, M_PI + 0.05, 170, 30, hex("#ffe0b0"), 0.08);
  // Floor seams running to the back of the hangar, and the pad's rings.
  setColour(cr, hex("#6a5a8a"), 0.25);
  cairo_set_line_width(cr, 1);
  for (int i = -6; i <= 6; ++i) {
    cairo_move_to(cr, 160 + i * 14, 146);
    cairo_line_to(cr, 160 + i * 40, 203);
  }
  cairo_stroke(cr);
  for (int ring = 0; ring < 3; ++ring) {
    setColour(cr, orange, 0.5 - ring * 0.15);
    cairo_save(cr);
    cairo_translate(cr, 160, 174);
    cairo_scale(cr, 120 - ring * 30, 18 - ring * 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its device position after the restore. Stroking inside the scaled state would
    // stretch the line width by 120 across and 18 down on the outer ring.
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  // Pad lamps round the rim.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    sun(cr, 160 + 120 * std::cos(a), 174 + 18 * std::sin(a), 1.0, palette::fireWhite, orange, 3);
  }
  cairo_save(cr);
  // place() changes the transform for good, so each craft needs its own save and restore. Without
  // them the second craft would be placed relative to the first.
  place(cr, 118, 172, -0.12, 0.42);
  drawCraft(cr, CraftKind::Tovali, -0.12, 0);
  cairo_restore(cr);
  cairo_save(cr);
  place(cr, 202, 172, 0.12, 0.42);
  drawCraft(cr, CraftKind::Suneka, 0.12, 0);
  cairo_restore(cr);
  header(cr, orange);
  // Nine rows: the sound test lists nine items over this picture, the extra menu six.
  panel(cr, 150, 9, orange);
  (void)cyan;
  helpBand(cr, orange);
}

void writeMenuPreviews(const std::string& dataTree, const toolkit::Image& image) {
  MockText font(dataTree);
  cairo_surface_t* tex = surfaceFromImage(image);
  struct Mock {
    const char* file;
    // Top edge of this background within the sheet. A value of 0 also marks the options screen,
    // which gets the volume bars.
    int top;
    std::vector<std::pair<const char*, const char*>> items;
    const char* help;
  };
  const Mock mocks[] = {
      {"options_screen.png", 0,
       {{"DIFFICULTY", "NORMAL"}, {"MISSILE RELOAD", "NORMAL"}, {"NUMBER OF LIVES", "3 LIVES"},
        {"EXTEND SETTING", "8000K 22000K"}, {"MUSIC VOLUME", ""}, {"SOUNDFX VOLUME", ""},
        {"CONTROL SETTING", ""}, {"RESET TO DEFAULT", ""}, {"SAVE AND EXIT", ""}},
       "エクステンドの設定をします 1000K=100万pts"},
      {"extra_menu_screen.png", 240,
       {{"STAFF CREDITS", ""}, {"GALLERY", ""}, {"SOUND TEST", ""}, {"PLAYER SELECT", "TOVALI"},
        {"GAME MODE", "NORMAL MODE"}, {"EXIT TO MENU", ""}},
       "FULLPOWER … ミサイルが無制限に撃てます\nVULCAN ONLY … 射程3倍のバルカンのみで戦います"},
  };
  for (const auto& m : mocks) {
    Canvas screen(kScreenW, kScreenH, kScreenAntialias);
    cairo_t* cr = screen.cr();
    cairo_set_source_surface(cr, tex, 0, -m.top);
    cairo_paint(cr);
    for (std::size_t i = 0; i < m.items.size(); ++i) {
      const int y = 48 + 16 * static_cast<int>(i);
      font.text(cr, m.items[i].first, 48, y, i == 3 ? 0xFFFF7F00 : 0xFFFFFFFF);
      font.text(cr, m.items[i].second, 176, y, 0xFF00FF00);
    }
    if (m.top == 0) {
      // The bars fill the empty values of rows 4 and 5, since 48 + 16 * 4 = 112. Each has a
      // half-black trough 100 pixels wide, with red over all of it for the music and over 80
      // pixels for the effects.
      for (int s = 0; s < 2; ++s) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_rectangle(cr, 176, 112 + 16 * s, 100, 8);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 0, 0, 1);
        cairo_rectangle(cr, 176, 112 + 16 * s, s ? 80 : 100, 8);
        cairo_fill(cr);
      }
    }
    // This only queues the help text. writeScreenPreview() draws it at double size and empties the
    // queue, so the next screen starts with none.
    font.japanese(m.help, 16, 210, 1.0);
    writeScreenPreview(previewDir(dataTree) + "/" + m.file, screen, &font);
  }
  cairo_surface_destroy(tex);
}

}  // namespace

void makeMenuBackgrounds(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks) {
  checks.inside(kAsset, "the options background", kOptionsBackground, kConfW, kConfH);
  checks.inside(kAsset, "the extra-menu background", kExtraBackground, kConfW, kConfH);
  Canvas sheet(kConfW, kConfH, kScreenAntialias);
  // Separate canvases cut each picture off at its own edge. The last grid line of options(), for
  // example, falls at y 240 to 241 and would otherwise land in the first row of the picture below.
  Canvas top(static_cast<int>(kW), static_cast<int>(kH), kScreenAntialias);
  Canvas bottom(static_cast<int>(kW), static_cast<int>(kH), kScreenAntialias);
  options(top);
  extras(bottom);
  sheet.paintCanvas(top, kOptionsBackground.x, kOptionsBackground.y);
  sheet.paintCanvas(bottom, kExtraBackground.x, kExtraBackground.y);
  toolkit::Image image = sheet.image();
  checks.opaque(kAsset, "the options background", image, kOptionsBackground);
  checks.opaque(kAsset, "the extra-menu background", image, kExtraBackground);
  if (!sheet.ok()) checks.fail(kAsset, "cairo failed to draw it");
  // The previews read the image, so they must be written before it is moved into the outputs.
  writeMenuPreviews(dataTree, image);
  outputs.push_back({kAsset, std::move(image)});
}

}  // namespace art
