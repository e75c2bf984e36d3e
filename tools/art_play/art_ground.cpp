// The ground objects of img/obj.png: trees, rocks, houses, fields and the solid towers.
// Each stands on its ground line, the texel row the game places at the object's position
// (half the frame height plus the frame's anchor); flat fields hang below that line.
#include <algorithm>
#include <cmath>

#include "art_play/art_book.h"
#include "art_play/ground_shapes.h"
#include "toolkit/random.h"
#include "art_play/raster.h"

namespace artplay {

using toolkit::Prng;
namespace {

// Draws the pictures of the ground objects with cairo and files a painter for each under an "obj"
// number. addGroundArt draws nothing itself: it stores closures, and a closure called with a
// canvas turns the entry number and canvas height into a ground row, then hands both to the
// painter. An upright object starts with its shadow and builds up from that row, while a patch
// takes the row as its upper edge. Later fills cover earlier ones, so the order of shapes inside a
// painter is the depth order, and finish comes last. Painters share constants but no changing
// state.
const Rgb kLeaf = palette::grass;
const Rgb kLeafLight = hex(0x6a9a50);
const Rgb kBark = hex(0x5a4030);
const Rgb kStone = hex(0x7a7670);
const Rgb kRoofRed = hex(0xa04a38);
const Rgb kWall = hex(0xd8d0c0);
const Rgb kConcrete = hex(0x8a94a4);
const Rgb kGlass = hex(0x4a6a98);

// Offset in texels from the middle of the frame down to the ground row. Negative values put the
// row above the middle, which the pond and the patches need because they spread downwards from it.
// An entry without a case gets 12, so a new object of another height needs its own case here as
// well as a put call.
int anchorOf(int entry) {
  switch (entry) {
    case 1: return 28;
    case 2: case 26: return -18;
    case 3: case 6: return 32;
    case 10: case 11: return -32;
    case 12: case 13: case 14: case 15: case 16: case 17: return 30;
    case 18: return 140;
    case 19: case 20: case 21: return 156;
    case 22: return 120;
    case 23: return 56;
    case 24: return -30;
    case 25: return 240;
    default: return 12;
  }
}

// The texel row that stands on the ground.
double groundLine(const Canvas& c, int entry) {
  // A frame 64 texels high gives entry 1 the row 32 + 28 = 60, and entry 10 the row 32 - 32 = 0.
  // The clamp keeps the result on an existing row, 0 to height - 1, when anchor and frame height
  // do not suit each other.
  return std::clamp(c.height() / 2.0 + anchorOf(entry), 0.0, static_cast<double>(c.height()) - 1.0);
}

// Painters call this as their last step, so that the outline pass works on the complete picture.
// Anything drawn after it would have no outline.
void finish(Canvas& c) { outline(c, palette::outline, 1.0); }

// A steel mast from its top (y) down `h` texels.
void mast(cairo_t* cr, double x, double y, double w, double h) {
  // Here h is a length and not a bottom row, so callers that want the mast to end at a given row
  // pass that row minus y.
  setColour(cr, palette::metalLight);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The red warning lamp of a tall structure.
void warningLamp(cairo_t* cr, double x, double y, double radius) {
  setColour(cr, palette::red);
  cairo_arc(cr, x, y, radius, 0, 6.283185307);
  cairo_fill(cr);
}

// The width w is half the width at the foot, and the top narrows to 0.6 of it: 2.5 gives a trunk 5
// texels wide below and 3 above.
void trunk(cairo_t* cr, double x, double top, double bottom, double w) {
  polygon(cr, {{x - w, bottom}, {x + w, bottom}, {x + w * 0.6, top}, {x - w * 0.6, top}}, kBark);
}

// The crown is sized from the space between row 4 and 14 texels above the ground, so it follows
// the frame height. With gy = 44, mid is 17 and r is 15. The two side balls then reach down to
// about row 32, past the trunk top at row 24, which hides the joint. A gy of 14 or less would
// leave no positive radius.
void roundTree(Canvas& c, double gy, Rgb leaf, unsigned start) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  groundShadow(cr, cx + 2, gy, 14, 3.5);
  trunk(cr, cx, gy - 20, gy, 2.5);
  // The start value shifts just the main ball, by up to 2 texels sideways. It is fixed for each
  // entry, so painting again gives the same tree.
  Prng rng(start);
  const double top = 4.0, mid = (top + gy - 14) / 2;
  const double r = (gy - 14 - top) / 2 + 2;
  litBall(cr, cx - r * 0.45, mid + r * 0.25, r * 0.72, scaled(leaf, 0.9));
  litBall(cr, cx + r * 0.5, mid + r * 0.3, r * 0.7, scaled(leaf, 0.82));
  litBall(cr, cx + rng.range(-2, 2), mid - r * 0.2, r * 0.8, leaf);
  litBall(cr, cx - r * 0.2, mid - r * 0.45, r * 0.45, mix(leaf, kLeafLight, 0.6));
  finish(c);
}

void conifer(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  groundShadow(cr, cx + 2, gy, 12, 3);
  trunk(cr, cx, gy - 10, gy, 2.2);
  const double top = 3, bottom = gy - 7;
  for (int k = 0; k < 4; ++k) {
    // Tiers start a quarter of the span apart but are 0.42 of it high, so each one covers the
    // skirt of the tier above. With gy = 60 the span is 50: the first tier runs from row 3 to 24
    // and the second starts at 15.5. Half widths grow from 6 to 18.6.
    const double y0 = top + (bottom - top) * k / 4.0, y1 = y0 + (bottom - top) * 0.42;
    const double w = 6 + 4.2 * k;
    const Rgb dark = scaled(hex(0x2f5a38), 0.9), light = hex(0x4f8a50);
    polygon(cr, {{cx, y0}, {cx + w, y1}, {cx - w, y1}}, dark);
    // The lit facet stops short of the centre line at its base, which leaves the dark triangle
    // showing as the shaded side.
    polygon(cr, {{cx, y0}, {cx - w, y1}, {cx - w * 0.2, y1}}, light);
  }
  finish(c);
}

void palm(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  groundShadow(cr, cx + 4, gy - 2, 12, 2.5);
  // One closed path, up the left edge and down the right, 5 texels wide at the foot and 3 at the
  // top. The fronds spring from cx + 5.5, the middle of that top, so the two must move together.
  cairo_move_to(cr, cx - 2, gy - 1);
  cairo_curve_to(cr, cx - 3, gy - 20, cx + 6, gy - 34, cx + 4, gy - 48);
  cairo_line_to(cr, cx + 7, gy - 48);
  cairo_curve_to(cr, cx + 9, gy - 34, cx + 1, gy - 20, cx + 3, gy - 1);
  cairo_close_path(cr);
  setColour(cr, hex(0x8a6a48));
  cairo_fill(cr);
  const double hx = cx + 5.5, hy = gy - 49;
  for (int k = 0; k < 7; ++k) {
    // The angles fan from left to right in steps of 30 degrees, with negative sines pointing up
    // because rows grow downwards. The added 7 makes the tips droop: a level frond ends about 7
    // texels below the hub, and the upright one, k = 3 with length 13, folds back to about hub
    // height.
    const double a = -3.14159 + k * 3.14159 / 6 + 0.05;
    const double len = k == 3 ? 13 : 18;
    const double ex = hx + std::cos(a) * len, ey = hy + std::sin(a) * len * 0.55 + 7;
    cairo_move_to(cr, hx, hy);
    cairo_curve_to(cr, hx + std::cos(a) * len * 0.5, hy + std::sin(a) * len * 0.6 - 4, ex, ey - 3, ex, ey);
    cairo_curve_to(cr, ex - std::cos(a) * 3, ey - 1, hx + std::cos(a) * len * 0.4, hy + std::sin(a) * len * 0.5, hx, hy + 2);
    cairo_close_path(cr);
    setColour(cr, k < 3 ? hex(0x5a9a48) : hex(0x3f7a3a));
    cairo_fill(cr);
  }
  // Painted after the fronds to cover the point where they meet.
  litBall(cr, hx, hy + 2, 2.5, hex(0x6a4a30));
  finish(c);
}

// Offsets are multiplied by the scale and measured from gy, so a boulder of another size still
// stands on the ground. The dark silhouette goes first. Three lighter facets then meet at (cx -
// 2s, gy - 14s), and the part they leave uncovered becomes the shaded lower right face. Moving
// that shared corner means changing it in all three.
void boulder(Canvas& c, double gy, double scale, Rgb stone) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  const double s = scale;
  groundShadow(cr, cx + 3, gy, 24 * s, 4 * s);
  const std::vector<std::pair<double, double>> outlinePts = {
      {cx - 22 * s, gy}, {cx - 24 * s, gy - 10 * s}, {cx - 14 * s, gy - 24 * s}, {cx + 2 * s, gy - 28 * s},
      {cx + 18 * s, gy - 20 * s}, {cx + 24 * s, gy - 6 * s}, {cx + 20 * s, gy}};
  polygon(cr, outlinePts, scaled(stone, 0.7));
  polygon(cr, {{cx - 24 * s, gy - 10 * s}, {cx - 14 * s, gy - 24 * s}, {cx + 2 * s, gy - 28 * s}, {cx - 2 * s, gy - 14 * s}}, mix(stone, hex(0xffffff), 0.25));
  polygon(cr, {{cx + 2 * s, gy - 28 * s}, {cx + 18 * s, gy - 20 * s}, {cx + 8 * s, gy - 10 * s}, {cx - 2 * s, gy - 14 * s}}, stone);
  polygon(cr, {{cx - 22 * s, gy}, {cx - 24 * s, gy - 10 * s}, {cx - 2 * s, gy - 14 * s}, {cx - 4 * s, gy}}, scaled(stone, 0.88));
  finish(c);
}

// The outer balls are darker and painted first, so the large middle one overlaps them and appears
// nearest. The small light ball sits inside its upper left as the highlight.
void bushes(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  groundShadow(cr, cx + 2, gy, 26, 4);
  litBall(cr, cx - 14, gy - 9, 10, scaled(kLeaf, 0.85));
  litBall(cr, cx + 14, gy - 8, 9, scaled(kLeaf, 0.8));
  litBall(cr, cx, gy - 13, 13, kLeaf);
  litBall(cr, cx - 5, gy - 17, 6, kLeafLight);
  finish(c);
}

void desertSpire(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  groundShadow(cr, cx + 5, gy - 2, 22, 3.5);
  const Rgb sand = palette::sand;
  polygon(cr, {{cx - 20, gy - 1}, {cx - 12, gy - 30}, {cx - 9, gy - 56}, {cx + 6, gy - 60}, {cx + 11, gy - 34}, {cx + 22, gy - 1}}, scaled(sand, 0.7));
  // Repeats the left edge of the silhouette exactly. If the two lists differ, a dark rim shows
  // along the lit side.
  polygon(cr, {{cx - 20, gy - 1}, {cx - 12, gy - 30}, {cx - 9, gy - 56}, {cx - 1, gy - 58}, {cx - 3, gy - 30}, {cx - 6, gy - 1}}, mix(sand, hex(0xffffff), 0.2));
  // Strata across the rock.
  for (int k = 1; k < 4; ++k) {
    const double y = gy - 14 * k;
    // The lines get shorter with height to follow the taper: 31 texels at gy - 14, then 26, then
    // 21 at gy - 42.
    setColour(cr, scaled(sand, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx - 18 + 2.5 * k, y);
    cairo_line_to(cr, cx + 18 - 2.5 * k, y + 1.5);
    cairo_stroke(cr);
  }
  finish(c);
}

void hut(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 36, gy, 26, 4);
  // The roof and door below use plain numbers that depend on these. The eaves at 9 and 41 are the
  // walls, 12 to 38, widened by 3 on each side, and gy - 16 is the wall height. Change them
  // together, and keep the roof after paintBuilding so that it covers the top.
  Building b{12, 26, gy, 16, 14, kWall, kRoofRed, 1, 2, 0.5, 7};
  paintBuilding(cr, b);
  // A pitched roof over the front face.
  polygon(cr, {{9, gy - 16}, {25, gy - 30}, {41, gy - 16}}, mix(kRoofRed, hex(0xffffff), 0.1));
  polygon(cr, {{25, gy - 30}, {39, gy - 37}, {53, gy - 23}, {41, gy - 16}}, scaled(kRoofRed, 0.75));
  setColour(cr, kBark);
  cairo_rectangle(cr, 22, gy - 9, 6, 9);
  cairo_fill(cr);
  finish(c);
}

// A flat patch seen at a low angle: narrower at its far (upper) edge.
void fieldPatch(Canvas& c, double groundLine, Rgb ground, Rgb row, int rows, bool furrows) {
  cairo_t* cr = c.cr();
  const double top = std::max(groundLine, 2.0);  // the far hedge stays clear of the frame's edge
  const double w = c.width(), h = c.height();
  const double inset = w * 0.16;
  polygon(cr, {{inset, top + 1}, {w - inset, top + 1}, {w - 2, h - 3}, {2, h - 3}}, ground);
  cairo_set_line_width(cr, furrows ? 1.6 : 2.4);
  for (int k = 1; k < rows; ++k) {
    // Using the same fraction u on both edges makes the lines converge towards the far side. There
    // are rows - 1 lines, since the borders of the patch close the outer strips: 9 rows need 8
    // lines.
    const double u = static_cast<double>(k) / rows;
    const double xt = inset + (w - 2 * inset) * u, xb = 2 + (w - 4) * u;
    setColour(cr, row);
    cairo_move_to(cr, xt, top + 2);
    cairo_line_to(cr, xb, h - 4);
    cairo_stroke(cr);
  }
  // A hedge along the far edge.
  cairo_set_line_width(cr, 3);
  setColour(cr, scaled(palette::grass, 0.7));
  cairo_move_to(cr, inset, top + 2);
  cairo_line_to(cr, w - inset, top + 2);
  cairo_stroke(cr);
  finish(c);
}

// Two nested ellipses, bank first and water over it, sized from the space between top and the
// frame's lower edge. With top = 14 and h = 64 the bank has a half height of 21 and the water 17.
// The water needs h - top above 16, or its radius is no longer positive.
void pond(Canvas& c, double top) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, h = c.height();
  ellipsePath(cr, cx, (top + h) / 2 + 2, 28, (h - top) / 2 - 4);
  setColour(cr, hex(0x7a6a48));
  cairo_fill(cr);
  ellipsePath(cr, cx, (top + h) / 2 + 3, 24, (h - top) / 2 - 8);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.25, 0.42, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.43, 0.62, 0.85);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // cairo_set_source holds its own reference to the gradient, so this gives up ours. Leaving it
  // out would leak a pattern on each painting.
  cairo_pattern_destroy(g);
  setColour(cr, hex(0xcfe4ff));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, cx - 12, top + 22);
  cairo_line_to(cr, cx + 2, top + 22);
  cairo_move_to(cr, cx - 4, top + 30);
  cairo_line_to(cr, cx + 12, top + 30);
  cairo_stroke(cr);
  for (int k = 0; k < 5; ++k) {
    const double x = cx - 26 + k * 3.5;
    setColour(cr, hex(0x4f7a3a));
    cairo_set_line_width(cr, 1.4);
    // The remainders vary the reeds without random numbers: feet alternate between two heights and
    // tips step through three, so neighbours differ.
    cairo_move_to(cr, x, top + 30 - k % 2 * 3);
    cairo_line_to(cr, x - 1, top + 16 - k % 3 * 2);
    cairo_stroke(cr);
  }
  finish(c);
}

void dirtPatch(Canvas& c, double top) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, h = c.height();
  ellipsePath(cr, cx, (top + h) / 2, 29, (h - top) / 2 - 3);
  setColour(cr, mix(palette::sand, hex(0x6a5038), 0.35));
  cairo_fill(cr);
  Prng rng(26);
  for (int k = 0; k < 6; ++k) {
    // The generator is read in a fixed order, x, then y, then the radius on the next line. Adding
    // or moving a call changes the stones that follow. With top = 14 and h = 64 the ranges keep
    // stone centres inside the ellipse, even in the corners.
    const double x = cx + rng.range(-20, 20), y = rng.range(top + 10, h - 10);
    litBall(cr, x, y, rng.range(2.5, 4.5), kStone);
  }
  finish(c);
}

void houses(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 80, gy, 72, 4);
  const Rgb walls[3] = {kWall, hex(0xc8b8a0), hex(0xe0d8c8)};
  for (int k = 0; k < 3; ++k) {
    // A step of 50 makes the roofs just meet. The first reaches x + 47 = 55, and the next begins
    // at 58 - 3 = 55. Wider walls or a deeper roof need a larger step.
    const double x = 8 + k * 50;
    Building b{x, 30, gy, 20, 14, walls[k], kRoofRed, 2, 3, 0.4, 12u + k};
    paintBuilding(cr, b);
    polygon(cr, {{x - 3, gy - 20}, {x + 15, gy - 34}, {x + 33, gy - 20}}, mix(kRoofRed, hex(0xffffff), 0.1 * k));
    polygon(cr, {{x + 15, gy - 34}, {x + 29, gy - 41}, {x + 47, gy - 27}, {x + 33, gy - 20}}, scaled(kRoofRed, 0.72));
  }
  finish(c);
}

void farm(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 80, gy, 72, 4);
  const Rgb barn = hex(0xa84a3a);
  Building b{10, 64, gy, 28, 18, barn, hex(0x5a4a48), 0, 0};
  paintBuilding(cr, b);
  polygon(cr, {{7, gy - 28}, {42, gy - 46}, {77, gy - 28}}, scaled(barn, 1.1));
  // The far side of the roof is the near slope moved 18 right and 9 up: the Building's depth of
  // 18, and half of it. The other pitched roofs recede at the same slope.
  polygon(cr, {{42, gy - 46}, {60, gy - 55}, {95, gy - 37}, {77, gy - 28}}, hex(0x5a4a48));
  setColour(cr, hex(0xf0e8d8));
  cairo_set_line_width(cr, 2);
  // The frame and both diagonals gather in one path and are stroked once. The door is centred on
  // 42, under the roof peak.
  cairo_rectangle(cr, 32, gy - 20, 20, 20);
  cairo_move_to(cr, 32, gy - 20);
  cairo_line_to(cr, 52, gy);
  cairo_move_to(cr, 52, gy - 20);
  cairo_line_to(cr, 32, gy);
  cairo_stroke(cr);
  // The silo.
  cairo_pattern_t* g = cairo_pattern_create_linear(112, 0, 136, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.88, 0.92);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.5, 0.58);
  cairo_rectangle(cr, 112, gy - 44, 24, 44);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Centred on the silo's top edge with half its width as radius, so the upper half forms the dome
  // and the lower half blends into the wall.
  litBall(cr, 124, gy - 44, 12, palette::metalLight);
  finish(c);
}

void hedgeRow(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 80, gy, 76, 4);
  Prng rng(14);
  for (int k = 0; k < 7; ++k) {
    // The ranges are tight against the frame. At the extremes the first crown starts at 17 - 2 -
    // 14.5 = 0.5 and the last ends at 143 + 2 + 14.5 = 159.5. The radius is drawn before the
    // position, and swapping them changes the whole row.
    const double r = rng.range(11, 14.5);
    const double x = 17 + k * 21 + rng.range(-2, 2);  // the last crown ends inside the frame
    trunk(cr, x, gy - 14, gy, 2);
    litBall(cr, x, gy - 14 - r * 0.8, r, k % 2 ? kLeaf : scaled(kLeafLight, 0.9));
  }
  finish(c);
}

void hangar(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 80, gy, 76, 4);
  Building b{8, 110, gy, 26, 30, kConcrete, palette::metal, 0, 0};
  paintBuilding(cr, b);
  // A curved roof and the great door.
  cairo_move_to(cr, 8, gy - 26);
  // The curve does not touch its control points: with them 24 texels above the eaves, the roof
  // peaks 18 above, at gy - 44.
  cairo_curve_to(cr, 20, gy - 50, 106, gy - 50, 118, gy - 26);
  cairo_close_path(cr);
  setColour(cr, palette::metalLight);
  cairo_fill(cr);
  cairo_move_to(cr, 118, gy - 26);
  cairo_curve_to(cr, 128, gy - 50, 136, gy - 62, 148, gy - 41);
  cairo_line_to(cr, 148, gy - 41);
  cairo_line_to(cr, 118, gy - 26);
  setColour(cr, palette::metal);
  cairo_fill(cr);
  setColour(cr, hex(0x2a3448));
  cairo_rectangle(cr, 26, gy - 22, 74, 22);
  cairo_fill(cr);
  setColour(cr, palette::yellow);
  for (int k = 0; k < 6; ++k) {
    cairo_rectangle(cr, 26 + k * 13, gy - 24, 7, 2);
    cairo_fill(cr);
  }
  finish(c);
}

void ridge(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 80, gy, 76, 4);
  const Rgb stone = hex(0x8a7a68);
  // The silhouette in shadow colour. The lit faces painted over it reuse its peaks as corners, so
  // a moved peak has to be moved there too.
  polygon(cr, {{4, gy}, {18, gy - 22}, {40, gy - 34}, {62, gy - 26}, {84, gy - 48}, {110, gy - 36}, {132, gy - 40}, {156, gy}}, scaled(stone, 0.7));
  polygon(cr, {{18, gy - 22}, {40, gy - 34}, {46, gy - 14}, {24, gy - 8}}, mix(stone, hex(0xffffff), 0.22));
  polygon(cr, {{62, gy - 26}, {84, gy - 48}, {90, gy - 22}, {70, gy - 12}}, mix(stone, hex(0xffffff), 0.22));
  polygon(cr, {{110, gy - 36}, {132, gy - 40}, {134, gy - 18}, {114, gy - 14}}, mix(stone, hex(0xffffff), 0.15));
  finish(c);
}

void tanks(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 80, gy, 76, 4);
  for (int k = 0; k < 3; ++k) {
    const double x = 28 + k * 50, r = 20;
    cairo_pattern_t* g = cairo_pattern_create_linear(x - r, 0, x + r, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.92, 0.94, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.8, 0.84, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.47, 0.56);
    cairo_rectangle(cr, x - r, gy - 30, 2 * r, 27);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ellipsePath(cr, x, gy - 30, r, 6);
    setColour(cr, palette::metalLight);
    cairo_fill(cr);
    // Scaling a unit half circle gives the curved bottom, and 0 to pi is the lower half because
    // rows grow downwards. The path keeps its shape after the restore, so the fill runs in normal
    // coordinates. It drops 3 texels from gy - 3 and so touches the ground line.
    cairo_save(cr);
    cairo_translate(cr, x, gy - 3);
    cairo_scale(cr, r, 3);
    cairo_arc(cr, 0, 0, 1, 0, 3.14159);
    cairo_restore(cr);
    setColour(cr, palette::metal);
    cairo_fill(cr);
    setColour(cr, palette::orange);
    cairo_rectangle(cr, x - r, gy - 20, 2 * r, 3);
    cairo_fill(cr);
  }
  finish(c);
}

// --- The solid towers ---------------------------------------------------------------------
void officeTower(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 64, gy, 60, 4);
  Building b{12, 76, gy, 250, 32, kGlass, palette::metalLight, 22, 6, 0.35, 18};
  paintBuilding(cr, b);
  // The crown stands on the tower's top, so its base repeats the 250 above, and the lamp row of
  // 276 depends on both heights.
  Building crown{22, 56, gy - 250, 14, 24, kConcrete, palette::metalLight, 1, 4, 0.0, 3};
  paintBuilding(cr, crown);
  warningLamp(cr, 62, gy - 276, 2.5);
  finish(c);
}

void radioMast(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  const double cx = 30;
  groundShadow(cr, cx + 4, gy, 22, 3);
  const double top = 12;
  const Rgb steel = hex(0xc04030), white = palette::white;
  // A tapering lattice: two legs and cross braces, banded red and white.
  const int bands = 10;
  for (int k = 0; k < bands; ++k) {
    // Bands run from the ground up. The end of one is the start of the next, both in row and in
    // half width, so the legs join. The half width falls from 14 at the ground to 4 at the top.
    const double y0 = gy - (gy - top) * k / bands, y1 = gy - (gy - top) * (k + 1) / bands;
    const double w0 = 14 - 10.0 * k / bands, w1 = 14 - 10.0 * (k + 1) / bands;
    setColour(cr, k % 2 ? white : steel);
    cairo_set_line_width(cr, 2.4);
    cairo_move_to(cr, cx - w0, y0);
    cairo_line_to(cr, cx - w1, y1);
    cairo_move_to(cr, cx + w0, y0);
    cairo_line_to(cr, cx + w1, y1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx - w0, y0);
    cairo_line_to(cr, cx + w1, y1);
    cairo_move_to(cr, cx + w0, y0);
    cairo_line_to(cr, cx - w1, y1);
    cairo_move_to(cr, cx - w1, y1);
    cairo_line_to(cr, cx + w1, y1);
    cairo_stroke(cr);
  }
  // The last argument is a length: starting at row 2 it ends at row 14, 2 texels into the lattice,
  // which leaves no gap.
  mast(cr, cx - 1.5, 2, 3, top);
  // Dishes and the warning lamp.
  litBall(cr, cx + 9, top + 60, 6, palette::white);
  litBall(cr, cx - 8, top + 110, 5, palette::white);
  warningLamp(cr, cx, 4, 3);
  finish(c);
}

void roundTower(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  const double cx = 30;
  groundShadow(cr, cx + 4, gy, 24, 3);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - 14, 0, cx + 14, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.92, 0.95);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 0.78, 0.8, 0.86);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.38, 0.42, 0.52);
  // Only the shaft stretches with gy. The cab, mast and windows sit at fixed rows, and the last
  // window ends at 90 + 7 * 27 + 8 = 287, so the ground row has to lie below that.
  cairo_move_to(cr, cx - 15, gy);
  cairo_line_to(cr, cx - 9, 70);
  cairo_line_to(cr, cx + 9, 70);
  cairo_line_to(cr, cx + 15, gy);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The cab with its glass band.
  polygon(cr, {{cx - 20, 70}, {cx + 20, 70}, {cx + 16, 44}, {cx - 16, 44}}, palette::metalLight);
  polygon(cr, {{cx - 18, 64}, {cx + 18, 64}, {cx + 16, 50}, {cx - 16, 50}}, hex(0x3a8ab8));
  polygon(cr, {{cx - 17, 56}, {cx - 4, 56}, {cx - 4, 51}, {cx - 15, 51}}, hex(0x8ad0f0));
  polygon(cr, {{cx - 14, 44}, {cx + 14, 44}, {cx + 6, 36}, {cx - 6, 36}}, palette::metal);
  mast(cr, cx - 1, 8, 2, 28);
  warningLamp(cr, cx, 8, 2.5);
  for (int k = 0; k < 8; ++k) {
    setColour(cr, hex(0x5a6478));
    cairo_rectangle(cr, cx - 3, 90 + k * 27, 6, 8);
    cairo_fill(cr);
  }
  finish(c);
}

void slimSkyscraper(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 32, gy, 26, 3);
  Building b{8, 34, gy, 280, 14, hex(0x5a7aa8), palette::metalLight, 34, 3, 0.3, 21};
  paintBuilding(cr, b);
  polygon(cr, {{10, gy - 280}, {40, gy - 280}, {30, gy - 296}, {20, gy - 296}}, palette::metalLight);
  // The length is chosen so the mast ends on the cap at gy - 296. The ground row must therefore be
  // greater than 302.
  mast(cr, 24, 6, 2.5, gy - 296 - 6);
  warningLamp(cr, 25, 6, 2.5);
  finish(c);
}

void apartments(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 64, gy, 58, 4);
  Building b{10, 82, gy, 214, 28, hex(0xc8c0b0), hex(0x8a8478), 16, 7, 0.4, 22};
  paintBuilding(cr, b);
  // Balconies as bands across the front.
  for (int k = 1; k < 16; k += 2) {
    setColour(cr, hex(0xe8e0d0));
    // The loop takes odd k, giving 8 bands 26 texels apart, the last at gy - 9. Their start and
    // width repeat the Building's 10 and 82.
    cairo_rectangle(cr, 10, gy - 214 + k * 13.0 + 10, 82, 2);
    cairo_fill(cr);
  }
  Building top{40, 30, gy - 214, 18, 10, kConcrete, palette::metalLight, 0, 0};
  paintBuilding(cr, top);
  finish(c);
}

void bunker(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 60, gy, 56, 4);
  Building b{8, 84, gy, 40, 30, hex(0x7a8270), hex(0x5a6250), 0, 0};
  paintBuilding(cr, b);
  setColour(cr, hex(0x1a2028));
  cairo_rectangle(cr, 18, gy - 30, 64, 8);
  cairo_fill(cr);
  setColour(cr, palette::yellow);
  for (int k = 0; k < 8; ++k) {
    // Slanted stripes 5 texels wide and 10.5 apart. The last ends at 91.5, just inside the front
    // that runs from 8 to 92.
    cairo_move_to(cr, 8 + k * 10.5, gy);
    cairo_line_to(cr, 13 + k * 10.5, gy);
    cairo_line_to(cr, 18 + k * 10.5, gy - 6);
    cairo_line_to(cr, 13 + k * 10.5, gy - 6);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // A chimney stack.
  Building chimney{70, 12, gy - 40, 40, 6, hex(0xa05040), hex(0x603028), 0, 0};
  paintBuilding(cr, chimney);
  finish(c);
}

void megaTower(Canvas& c, double gy) {
  cairo_t* cr = c.cr();
  groundShadow(cr, 64, gy, 60, 4);
  // Three set-back stages and a spire.
  Building base{10, 80, gy, 180, 30, hex(0x3a5a88), palette::metalLight, 14, 6, 0.35, 25};
  paintBuilding(cr, base);
  Building mid{18, 64, gy - 180, 150, 24, hex(0x4a6a98), palette::metalLight, 12, 5, 0.35, 26};
  paintBuilding(cr, mid);
  Building top{26, 48, gy - 330, 90, 18, hex(0x5a7aa8), palette::metalLight, 7, 4, 0.4, 27};
  paintBuilding(cr, top);
  polygon(cr, {{26, gy - 420}, {74, gy - 420}, {58, gy - 440}, {42, gy - 440}}, palette::metalLight);
  mast(cr, 48, 10, 4, gy - 440 - 10);
  warningLamp(cr, 50, 10, 3);
  finish(c);
}

}  // namespace

void addGroundArt(ArtBook& book) {
  auto put = [&](int entry, std::function<void(Canvas&, double)> paint) {
    // The closure outlives this call, so it captures the number and painter by value. The ground
    // row is worked out inside it because the height is known only once there is a canvas. Using a
    // number twice would replace the earlier painter.
    book["obj " + std::to_string(entry)] = {[entry, paint](Canvas& c) { paint(c, groundLine(c, entry)); }, true};
  };
  put(0, [](Canvas& c, double gy) { roundTree(c, gy, kLeaf, 1); });
  put(1, conifer);
  put(2, pond);
  put(3, palm);
  put(4, [](Canvas& c, double gy) { boulder(c, gy, 1.0, kStone); });
  put(5, bushes);
  put(6, desertSpire);
  put(7, hut);
  put(8, [](Canvas& c, double gy) { roundTree(c, gy, hex(0xc07838), 8); });
  put(10, [](Canvas& c, double gy) { fieldPatch(c, gy, hex(0x5a8a40), hex(0x3a6a30), 9, false); });
  put(11, [](Canvas& c, double gy) { fieldPatch(c, gy, hex(0xc8a850), hex(0xa08038), 12, false); });
  put(12, houses);
  put(13, farm);
  put(14, hedgeRow);
  put(15, hangar);
  put(16, ridge);
  put(17, tanks);
  put(18, officeTower);
  put(19, radioMast);
  put(20, roundTower);
  put(21, slimSkyscraper);
  put(22, apartments);
  put(23, bunker);
  put(24, [](Canvas& c, double gy) { fieldPatch(c, gy, hex(0x7a5a40), hex(0x5a4030), 18, true); });
  put(25, megaTower);
  put(26, dirtPatch);
}

}  // namespace artplay
