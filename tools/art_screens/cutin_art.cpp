// img/cutin.png: the three 320 x 128 cut-in panels the stage scripts show over the play
// field (centred on the screen, opening and closing vertically): the commander calling in,
// a warning, and the approach of a boss.
#include <array>
#include <cmath>
#include <vector>

#include "formats/shipped_files.h"
#include "art_screens/craft.h"
#include "art_screens/previews.h"
#include "art_screens/recipes.h"
#include "art_screens/scenery.h"

namespace art {

namespace {

// Paints three cut-in panels as vector art, each on a canvas of its own, and pastes them into one
// tall sheet that becomes the output picture. makeCutins drives everything: index i picks both a
// recipe and the rectangle its result lands in. The recipes paint back to front, starting with a
// background over the whole panel and ending with scanlines and then frame. The finished sheet is
// checked for opacity, used for the previews and finally moved into the outputs.
constexpr const char* kAsset = formats::shipped("img/cutin.png");
// Must agree with the width and height in kCutinPanels. They are doubles for the drawing
// arithmetic and are cast to int only when makeCutins creates a panel canvas.
constexpr double kW = 320, kH = 128;

// The shutter frame shared by the panels: dark bars top and bottom with a coloured edge,
// so the opening and closing read as a screen sliding open.
void frame(cairo_t* cr, Rgb accent) {
  setColour(cr, palette::outline);
  cairo_rectangle(cr, 0, 0, kW, 8);
  cairo_rectangle(cr, 0, kH - 8, kW, 8);
  cairo_fill(cr);
  setColour(cr, accent);
  cairo_rectangle(cr, 0, 8, kW, 1.5);
  cairo_rectangle(cr, 0, kH - 9.5, kW, 1.5);
  cairo_fill(cr);
  setColour(cr, accent, 0.5);
  // The bottom dashes sit 6 units to the right of the top ones, half a period, so the rows are
  // staggered. The last step, x = 318, runs past the right edge and is cut off by the canvas.
  for (double x = 6; x < kW; x += 12) {
    cairo_rectangle(cr, x, 3, 6, 2);
    cairo_rectangle(cr, x + 6, kH - 5, 6, 2);
  }
  cairo_fill(cr);
}

void scanlines(cairo_t* cr, double alpha) {
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  // One unit dark, one unit clear, between the accent lines of frame: the first row starts at 9.5,
  // where the upper accent ends, and the last covers 117.5 to 118.5, where the lower one begins.
  for (double y = 9.5; y < kH - 9.5; y += 2) cairo_rectangle(cr, 0, y, kW, 1);
  cairo_fill(cr);
}

// The commander: a helmeted officer on a comm screen, voice bars beside.
void commander(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgb cyan = palette::cyan;
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, kW, 0);
  addStop(bg, 0, palette::skyDeep);
  addStop(bg, 1, palette::outline);
  cairo_set_source(cr, bg);
  // Covers the whole panel before anything translucent goes on, since makeCutins checks that the
  // panel ends up opaque.
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source, so this drops only the local one. Each
  // pattern created in this function needs such a destroy.
  cairo_pattern_destroy(bg);
  // Grid of the comm screen.
  setColour(cr, cyan, 0.08);
  cairo_set_line_width(cr, 1);
  // The half-unit offset centres a 1-unit line on a pixel column, so it fills that column instead
  // of smearing over two. The rows below start at 16.5 for the same reason.
  for (double x = 0.5; x < kW; x += 16) {
    cairo_move_to(cr, x, 9);
    cairo_line_to(cr, x, kH - 9);
  }
  for (double y = 16.5; y < kH - 9; y += 16) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  cairo_stroke(cr);
  // Portrait window.
  const double px = 16, py = 16, pw = 112, ph = 96;
  // Everything up to the matching restore is clipped to the window, so shapes may overrun its
  // edges.
  cairo_save(cr);
  chamferRect(cr, px, py, pw, ph, 8);
  // Preserving the path lets the same chamfered outline be filled with the gradient below.
  cairo_clip_preserve(cr);
  // The inner circle lies at (56, 46), up and left of the window's centre (72, 64), which puts the
  // bright spot on the lit side.
  cairo_pattern_t* pbg = cairo_pattern_create_radial(px + 40, py + 30, 5, px + 56, py + 48, 90);
  addStop(pbg, 0, palette::skyLight);
  addStop(pbg, 1, palette::skyDeep);
  cairo_set_source(cr, pbg);
  cairo_fill(cr);
  cairo_pattern_destroy(pbg);
  const double cx = px + pw / 2;
  // The command emblem behind the officer: a winged chevron.
  setColour(cr, cyan, 0.12);
  // side is -1, then 1, and mirrors the wing about cx; the tips land at 72 - 52 = 20 and 72 + 52 =
  // 124, inside the window's 16 to 128.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx, py + 20);
    cairo_line_to(cr, cx + side * 52, py + 8);
    cairo_line_to(cr, cx + side * 40, py + 22);
    cairo_line_to(cr, cx, py + 40);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  // Shoulders and uniform with collar insignia.
  cairo_pattern_t* uni = cairo_pattern_create_linear(px, py + 60, px + pw, py + ph);
  addStop(uni, 0, palette::metal);
  addStop(uni, 0.5, palette::metalDark);
  addStop(uni, 1, palette::shadow);
  // Starts and ends 4 units outside the window so that the clip hides the outline's outer ends and
  // the shoulders seem to continue beyond it.
  cairo_move_to(cr, px - 4, py + ph);
  cairo_curve_to(cr, px + 2, py + 70, cx - 30, py + 66, cx - 12, py + 64);
  cairo_line_to(cr, cx + 12, py + 64);
  cairo_curve_to(cr, cx + 30, py + 66, px + pw - 2, py + 70, px + pw + 4, py + ph);
  cairo_close_path(cr);
  cairo_set_source(cr, uni);
  cairo_fill_preserve(cr);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(uni);
  setColour(cr, palette::yellow);
  for (int side = -1; side <= 1; side += 2) {
    cairo_rectangle(cr, cx + side * 30 - 5, py + 76, 10, 3);
    cairo_rectangle(cr, cx + side * 30 - 5, py + 81, 10, 3);
  }
  cairo_fill(cr);
  // Shoulder patch: the squadron's cyan chevron on a dark disc.
  setColour(cr, palette::shadow);
  cairo_arc(cr, cx - 40, py + 88, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  setColour(cr, cyan);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, cx - 44, py + 86);
  cairo_line_to(cr, cx - 40, py + 90);
  cairo_line_to(cr, cx - 36, py + 86);
  cairo_stroke(cr);
  // Neck and collar.
  setColour(cr, hex("#c89878"));
  // Drawn before the collar and the head because both overlap it and hide its ends.
  cairo_rectangle(cr, cx - 9, py + 52, 18, 14);
  cairo_fill(cr);
  setColour(cr, palette::metalDark);
  cairo_move_to(cr, cx - 16, py + 64);
  cairo_line_to(cr, cx, py + 76);
  cairo_line_to(cr, cx + 16, py + 64);
  cairo_line_to(cr, cx + 10, py + 62);
  cairo_line_to(cr, cx, py + 70);
  cairo_line_to(cr, cx - 10, py + 62);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Head: a face in shadow under a flight helmet with a mirrored visor.
  cairo_pattern_t* skin = cairo_pattern_create_linear(cx - 18, py + 20, cx + 18, py + 56);
  addStop(skin, 0, hex("#f0c8a0"));
  addStop(skin, 1, hex("#a07058"));
  // A unit circle under a scale gives an ellipse 34 wide and 42 high. The path survives the
  // restore, which comes before the fill and stroke so that the gradient keeps its panel
  // coordinates and the outline has an even width.
  cairo_save(cr);
  cairo_translate(cr, cx, py + 38);
  cairo_scale(cr, 17, 21);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source(cr, skin);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(skin);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Nose shadow, mouth and the jaw in shade on the side away from the light.
  setColour(cr, hex("#8a5840"), 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, cx + 1, py + 38);
  cairo_line_to(cr, cx + 3, py + 44);
  cairo_line_to(cr, cx, py + 45);
  cairo_stroke(cr);
  setColour(cr, hex("#7a4838"), 0.85);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, cx - 5, py + 50);
  cairo_curve_to(cr, cx - 2, py + 51, cx + 2, py + 51, cx + 5, py + 50);
  cairo_stroke(cr);
  // Repeats the head ellipse as a clip, so the larger, offset shade ellipse darkens only the lower
  // right of the face.
  cairo_save(cr);
  cairo_translate(cr, cx, py + 38);
  cairo_scale(cr, 17, 21);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_clip(cr);
  setColour(cr, hex("#5a3028"), 0.35);
  cairo_save(cr);
  cairo_translate(cr, cx + 10, py + 44);
  cairo_scale(cr, 14, 18);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  // This drops every clip, the window's included, so the window is clipped again at once. A plain
  // rectangle is enough, as what follows stays clear of the chamfered corners.
  cairo_reset_clip(cr);
  cairo_rectangle(cr, px, py, pw, ph);
  cairo_clip(cr);
  // Helmet shell.
  cairo_pattern_t* shell = cairo_pattern_create_linear(cx - 24, py + 8, cx + 24, py + 40);
  addStop(shell, 0, palette::white);
  addStop(shell, 0.5, palette::metalLight);
  addStop(shell, 1, palette::metalDark);
  // The outline runs over the crown from left to right, then back along a smaller inner arch,
  // leaving the face open for the visor.
  cairo_move_to(cr, cx - 22, py + 40);
  cairo_curve_to(cr, cx - 26, py + 10, cx - 10, py + 4, cx, py + 4);
  cairo_curve_to(cr, cx + 10, py + 4, cx + 26, py + 10, cx + 22, py + 40);
  cairo_line_to(cr, cx + 18, py + 40);
  cairo_curve_to(cr, cx + 18, py + 22, cx + 10, py + 18, cx, py + 18);
  cairo_curve_to(cr, cx - 10, py + 18, cx - 18, py + 22, cx - 18, py + 40);
  cairo_close_path(cr);
  cairo_set_source(cr, shell);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shell);
  // The stroke keeps the 1.5 line width set for the mouth; the visor's outline and glint use it
  // too.
  setColour(cr, palette::outline);
  cairo_stroke(cr);
  // Visor.
  cairo_pattern_t* visor = cairo_pattern_create_linear(cx - 18, py + 22, cx + 18, py + 38);
  addStop(visor, 0, hex("#c8f8ff"));
  addStop(visor, 0.35, cyan);
  addStop(visor, 1, palette::shadow);
  cairo_move_to(cr, cx - 18, py + 26);
  cairo_curve_to(cr, cx - 10, py + 19, cx + 10, py + 19, cx + 18, py + 26);
  cairo_line_to(cr, cx + 16, py + 36);
  cairo_curve_to(cr, cx + 8, py + 39, cx - 8, py + 39, cx - 16, py + 36);
  cairo_close_path(cr);
  cairo_set_source(cr, visor);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(visor);
  setColour(cr, palette::outline);
  cairo_stroke(cr);
  setColour(cr, hex("#ffffff"), 0.8);
  cairo_move_to(cr, cx - 12, py + 25);
  cairo_line_to(cr, cx - 4, py + 23);
  cairo_stroke(cr);
  // Rim light from the comm screen on the right of the helmet.
  setColour(cr, cyan, 0.8);
  cairo_set_line_width(cr, 1.2);
  // With y pointing down, angle 0 is to the right and angles grow clockwise, so this runs from
  // about 52 degrees above the horizontal to 20 below it.
  cairo_arc(cr, cx, py + 24, 21, -0.9, 0.35);
  cairo_stroke(cr);
  // Headset microphone.
  setColour(cr, palette::shadow);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, cx + 19, py + 38);
  cairo_curve_to(cr, cx + 18, py + 48, cx + 12, py + 51, cx + 5, py + 52);
  cairo_stroke(cr);
  setColour(cr, palette::red);
  cairo_arc(cr, cx + 5, py + 52, 2, 0, 2 * M_PI);
  cairo_fill(cr);
  // Ends the window clip before the border is stroked; under the clip only the inner half of its
  // 2-unit line would show.
  cairo_restore(cr);
  chamferRect(cr, px, py, pw, ph, 8);
  setColour(cr, cyan);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Voice bars.
  for (int i = 0; i < 22; ++i) {
    const double u = i / 21.0;
    // The product of two sines gives an uneven but repeatable pattern, with v between 0.25 and 1
    // and heights between 17 and 50. For i = 0 it is 0.25 + 0.75 * 0.375 = 0.53, a bar about 29
    // high centred on y 64.
    const double v = 0.25 + 0.75 * std::fabs(std::sin(u * 9.0 + 1.3) * std::sin(u * 3.1 + 0.4));
    const double bh = 6 + 44 * v;
    setColour(cr, mix(cyan, hex("#ffffff"), v * 0.5), 0.85);
    cairo_rectangle(cr, 146 + i * 7, 64 - bh / 2, 4, bh);
    cairo_fill(cr);
  }
  // Signal meter and link lamp.
  for (int i = 0; i < 5; ++i) {
    setColour(cr, i < 4 ? palette::green : palette::metalDark);
    // Top and height change by the same 4 units per bar, so all stand on y 108: the last has top
    // 86 and height 22.
    cairo_rectangle(cr, 270 + i * 7, 102 - i * 4, 5, 6 + i * 4);
    cairo_fill(cr);
  }
  setColour(cr, cyan, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 146, 24.5);
  cairo_line_to(cr, 300, 24.5);
  // The lower rule stops at 260 to leave room for the meter, which starts at 270.
  cairo_move_to(cr, 146, 103.5);
  cairo_line_to(cr, 260, 103.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  textPath(cr, "HQ  COMMAND LINK", 146, 20, 9, 0.12);
  setColour(cr, cyan);
  cairo_fill(cr);
  scanlines(cr, 0.12);
  // Comes last so that its accent lines cover the ends of the grid lines at y 9 and 119.
  frame(cr, cyan);
}

// The warning: red alert between hazard stripes.
void warning(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgb red = palette::red, yellow = palette::yellow;
  // The corners are about 172 units from the centre, so a radius of 180 keeps the whole panel
  // within the gradient.
  cairo_pattern_t* bg = cairo_pattern_create_radial(kW / 2, kH / 2, 10, kW / 2, kH / 2, 180);
  addStop(bg, 0, hex("#5a0c10"));
  addStop(bg, 1, palette::outline);
  cairo_set_source(cr, bg);
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  // Hazard stripes.
  for (double band : {12.0, kH - 28.0}) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, band, kW, 16);
    // Confines the cairo_paint below to this band. Without the restore at the end of each pass the
    // second clip would intersect the first, and the lower band would stay empty.
    cairo_clip(cr);
    setColour(cr, palette::outline);
    cairo_paint(cr);
    setColour(cr, yellow);
    // Each stripe is 10 wide in a period of 20 and leans 16 over a height of 16, that is 45
    // degrees. Starting at -20 supplies the stripe whose top reaches from -4 to 6 in the left
    // corner.
    for (double x = -20; x < kW + 20; x += 20) {
      cairo_move_to(cr, x, band + 16);
      cairo_line_to(cr, x + 10, band + 16);
      cairo_line_to(cr, x + 26, band);
      cairo_line_to(cr, x + 16, band);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Warning triangles.
  for (double x : {30.0, kW - 30.0}) {
    cairo_move_to(cr, x, 44);
    cairo_line_to(cr, x + 20, 82);
    cairo_line_to(cr, x - 20, 82);
    cairo_close_path(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, which then covers the inner half of the 4-unit line and leaves a
    // 2-unit rim outside the triangle.
    cairo_stroke_preserve(cr);
    setColour(cr, yellow);
    cairo_fill(cr);
    setColour(cr, palette::outline);
    cairo_rectangle(cr, x - 2.5, 56, 5, 15);
    cairo_rectangle(cr, x - 2.5, 74, 5, 4.5);
    cairo_fill(cr);
  }
  outlinedText(c, "WARNING", kW / 2, 79, 32, 0.1, hex("#fff0e0"), hex("#ff3030"), 2.0, 0.9, red, 2.4);
  scanlines(cr, 0.15);
  frame(cr, red);
}

// A boss rising ahead, held in the targeting frame.
void bossApproach(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgb red = palette::red;
  verticalGradient(cr, kW, 0, kH, {{0, palette::outline}, {0.6, hex("#3a1a30")}, {1, hex("#7a2a28")}});
  cloudStreak(cr, -20, 100, 200, 16, hex("#a04030"), 0.5);
  cloudStreak(cr, 150, 108, 220, 14, hex("#a04030"), 0.45);
  // The boss, whole in the frame.
  cairo_save(cr);
  place(cr, kW / 2, 66, 0, 0.5);
  drawBoss(cr, 0);
  cairo_restore(cr);
  // A scan line sweeping down over it.
  cairo_pattern_t* scan = cairo_pattern_create_linear(0, 30, 0, 44);
  addStop(scan, 0, red, 0);
  addStop(scan, 0.8, red, 0.35);
  addStop(scan, 1, hex("#ffd0c0"), 0.6);
  cairo_set_source(cr, scan);
  // Has the same y range as the gradient, which fades in from nothing at 30 to its brightest at
  // 44; a gradient extends its end colours, so a taller rectangle would show a solid band.
  cairo_rectangle(cr, 28, 30, kW - 56, 14);
  cairo_fill(cr);
  cairo_pattern_destroy(scan);
  // Drawn after the boss, so this streak lies in front of its lower part, unlike the two earlier
  // ones.
  cloudStreak(cr, 40, 118, 260, 18, hex("#5a2028"), 0.8);
  // Targeting brackets and range ticks.
  setColour(cr, red);
  cairo_set_line_width(cr, 2);
  const double x0 = 24, y0 = 16, x1 = kW - 24, y1 = kH - 16, arm = 18;
  // sx and sy point inwards from each corner. The first entry draws (42, 16) to (24, 16) to (24,
  // 34), and the last (278, 112) to (296, 112) to (296, 94).
  for (const auto& [x, y, sx, sy] : std::vector<std::array<double, 4>>{
           {x0, y0, 1, 1}, {x1, y0, -1, 1}, {x0, y1, 1, -1}, {x1, y1, -1, -1}}) {
    cairo_move_to(cr, x + sx * arm, y);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x, y + sy * arm);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 9; ++i) {
    cairo_move_to(cr, 12, 30.5 + i * 8);
    // Ticks 0, 4 and 8 are 8 units long, the others 4; the right-hand side mirrors this.
    cairo_line_to(cr, i % 4 == 0 ? 20 : 16, 30.5 + i * 8);
    cairo_move_to(cr, kW - 12, 30.5 + i * 8);
    cairo_line_to(cr, kW - (i % 4 == 0 ? 20 : 16), 30.5 + i * 8);
  }
  cairo_stroke(cr);
  outlinedText(c, "LARGE ENEMY APPROACHING", kW / 2, kH - 16, 11, 0.12, hex("#ffe0d0"), palette::fireOrange, 1.5,
               0.6, red, 0.8);
  scanlines(cr, 0.1);
  frame(cr, red);
}

// Shows each panel as it would look in play: a fresh screen with sky, sea and craft, the panel
// over the middle, and one picture per panel, cutin_0 to cutin_2.
void writeCutinPreview(const std::string& dataTree, const toolkit::Image& image) {
  cairo_surface_t* tex = surfaceFromImage(image);
  for (int i = 0; i < 3; ++i) {
    Canvas screen(kScreenW, kScreenH, kScreenAntialias);
    cairo_t* cr = screen.cr();
    // A play field behind: sky over the sea, as in a stage.
    verticalGradient(cr, kScreenW, 0, kScreenH, {{0, palette::skyMid}, {0.55, palette::skyLight},
                                                 {0.56, hex("#2a5a8a")}, {1, palette::skyDeep}});
    cairo_save(cr);
    // At y 200 the small craft lies below the panel, which ends at 184, and so stays visible.
    place(cr, 160, 200, 0, 0.3);
    drawCraft(cr, CraftKind::Tovali, 0);
    cairo_restore(cr);
    // Shifts the sheet up so that panel i starts at y 56, which is (240 - 128) / 2. For i = 2 the
    // offset is -200 and sheet row 256 lands on 56. This relies on the panels being stacked 128
    // apart; the rectangle below hides the others.
    cairo_set_source_surface(cr, tex, 0, 56 - i * 128);
    cairo_rectangle(cr, 0, 56, 320, 128);
    cairo_fill(cr);
    writeScreenPreview(previewDir(dataTree) + "/cutin_" + std::to_string(i) + ".png", screen);
  }
  cairo_surface_destroy(tex);
}

}  // namespace

// Draws, checks and previews the sheet, then appends it to outputs. Problems are recorded in
// checks and do not stop the work here.
void makeCutins(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks) {
  Canvas sheet(kCutinW, kCutinH, kScreenAntialias);
  // The order must match kCutinPanels: swapping two entries swaps the pictures in the sheet.
  void (*recipes[3])(Canvas&) = {commander, warning, bossApproach};
  for (int i = 0; i < 3; ++i) {
    checks.inside(kAsset, "cut-in panel " + std::to_string(i), kCutinPanels[i], kCutinW, kCutinH);
    // A separate canvas lets the recipe work from (0, 0) and cuts off whatever overruns, such as
    // the frame's last dash, before it can reach a neighbouring panel.
    Canvas panel(static_cast<int>(kW), static_cast<int>(kH), kScreenAntialias);
    recipes[i](panel);
    sheet.paintCanvas(panel, kCutinPanels[i].x, kCutinPanels[i].y);
  }
  // Taken only after all three panels are pasted; the opacity checks and previews read this image,
  // not the canvas.
  toolkit::Image image = sheet.image();
  for (int i = 0; i < 3; ++i)
    checks.opaque(kAsset, "cut-in panel " + std::to_string(i), image, kCutinPanels[i]);
  if (!sheet.ok()) checks.fail(kAsset, "cairo failed to draw it");
  // Must come before the push_back, which moves the image away.
  writeCutinPreview(dataTree, image);
  outputs.push_back({kAsset, std::move(image)});
}

}  // namespace art
