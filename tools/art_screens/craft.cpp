/*
 * Draws two player craft, an enemy, a boss and a missile as vector shapes around the origin, nose
 * towards negative y, so the caller has to move, turn and scale the context first. Outline helpers
 * only leave a path in the context; a following fill or stroke paints and clears it. Shapes are
 * stacked from back to front, with flames under the hull and glows over it. The heading given to
 * the player craft does not turn them: it only turns their shading back, so the light stays fixed
 * in the picture.
 */
#include "art_screens/craft.h"

#include <cmath>
#include <vector>

#include "art_screens/paint.h"

namespace art {

namespace {

struct Pt {
  double x, y;
};

// A symmetrical outline from its right half (nose first, down to the tail on the axis).
void mirrored(cairo_t* cr, const std::vector<Pt>& half) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, half.front().x, half.front().y);
  for (std::size_t i = 1; i < half.size(); ++i) cairo_line_to(cr, half[i].x, half[i].y);
  // Walks back from tail to nose with x negated, so {8, -6} returns as {-8, -6}. The test before
  // the decrement lets the unsigned index reach 0 without wrapping. Points on the axis appear
  // twice, which adds only zero-length edges. The list must not be empty.
  for (std::size_t i = half.size(); i-- > 0;) cairo_line_to(cr, -half[i].x, half[i].y);
  cairo_close_path(cr);
}

// Needs at least one point, and leaves the closed path for the caller to fill or stroke.
void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts.front().x, pts.front().y);
  for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

// A gradient lit from the picture's top left, expressed in the craft's rotated frame.
cairo_pattern_t* litGradient(double heading, double reach, Rgb light, Rgb mid, Rgb dark) {
  // The heading is in radians, and turning by its negative cancels the caller's rotation. At a
  // quarter turn with reach 45 the light starts at (-45, 45) in the craft's frame, which the
  // rotation carries to (-45, -45), the top left of the picture.
  const double c = std::cos(-heading), s = std::sin(-heading);
  const double lx = -reach, ly = -reach;
  const double x0 = lx * c - ly * s, y0 = lx * s + ly * c;
  // The far end is the mirrored point, so the gradient's middle colour falls on the craft's
  // centre.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, -x0, -y0);
  addStop(g, 0.0, light);
  addStop(g, 0.5, mid);
  addStop(g, 1.0, dark);
  // The caller owns the pattern and must destroy it after its last fill.
  return g;
}

// Strokes before filling, so the fill hides the inner half of the line: an outline of 3 shows
// about 1.5 outside the shape. The path has to survive the stroke for the fill to use it. The
// pattern is left alive, so several parts can share one gradient.
void fillOutlined(cairo_t* cr, cairo_pattern_t* fill, double outline) {
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
}

void engineGlow(cairo_t* cr, double x, double y, double r, Rgb colour, double strength) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  addStop(g, 0, palette::fireWhite, strength);
  // The last two stops share the colour and differ in alpha, so the glow thins out towards its rim
  // without changing hue.
  addStop(g, 0.25, colour, 0.85 * strength);
  addStop(g, 1, colour, 0);
  cairo_set_source(cr, g);
  // An arc is joined by a line to any current point, so the path must be empty here. The fill or
  // stroke that comes before each call sees to that.
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The base is 2 * w wide at y and the tip lies at y + len. The two curves mirror each other, and
// the gradient fades to nothing exactly at the tip.
void flame(cairo_t* cr, double x, double y, double w, double len, Rgb colour, double strength) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + len);
  addStop(g, 0, palette::fireWhite, strength);
  addStop(g, 0.3, colour, 0.8 * strength);
  addStop(g, 1, colour, 0);
  cairo_set_source(cr, g);
  cairo_move_to(cr, x - w, y);
  cairo_curve_to(cr, x - w, y + len * 0.4, x - w * 0.2, y + len * 0.8, x, y + len);
  cairo_curve_to(cr, x + w * 0.2, y + len * 0.8, x + w, y + len * 0.4, x + w, y);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Thin recessed panel lines: a dark groove with a lit lip on its upper-left side.
void panelLine(cairo_t* cr, const std::vector<Pt>& pts) {
  // The first pass draws the dark groove on the given points; the second repeats it in white,
  // shifted by -0.5 on both axes. The line stays open, unlike the polygons.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, pts.front().x + pass * -0.5, pts.front().y + pass * -0.5);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + pass * -0.5, pts[i].y + pass * -0.5);
    if (pass == 0)
      setColour(cr, palette::outline, 0.45);
    else
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
}

// Wingtip navigation lights: red on the left, green on the right.
void navLights(cairo_t* cr, double x, double y) {
  // side takes the values -1 and 1, so multiplying x by it mirrors the light across the axis.
  for (int side = -1; side <= 1; side += 2) {
    const double lx = side * x;
    cairo_pattern_t* g = cairo_pattern_create_radial(lx, y, 0, lx, y, 4);
    const Rgb c = side < 0 ? palette::red : palette::green;
    addStop(g, 0, hex("#ffffff"));
    addStop(g, 0.3, c);
    addStop(g, 1, c, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, lx, y, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// A phase of 0 leaves no flame and a dim engine glow of radius 9 and strength 0.35. A phase of 1
// gives a flame 40 long and a glow of radius 12 at full strength.
void drawTovali(cairo_t* cr, double heading, double phase) {
  const Rgb white = palette::white, steel = palette::metalLight, dark = palette::metal;
  const Rgb cyan = palette::cyan;
  // Drawn first so that the hull covers the root of the flame.
  if (phase > 0) flame(cr, 0, 44, 5, 30 + 10 * phase, cyan, 0.9 * phase);
  // Wings and tail, then the fuselage over them.
  cairo_pattern_t* g = litGradient(heading, 45, white, steel, dark);
  mirrored(cr, {{0, -8}, {8, -6}, {46, 26}, {44, 31}, {10, 26}, {13, 40}, {17, 47}, {6, 46}, {0, 44}});
  fillOutlined(cr, g, 3);
  // Cyan leading-edge stripes.
  setColour(cr, cyan);
  for (int side = -1; side <= 1; side += 2) {
    polygon(cr, {{side * 9.0, -4}, {side * 44.0, 25}, {side * 41.0, 26}, {side * 9.0, 1}});
    cairo_fill(cr);
  }
  // Reuses the wing gradient. It is laid out around the craft's centre, not per shape, so wings
  // and fuselage are shaded as one body.
  mirrored(cr, {{0, -52}, {3, -40}, {6, -16}, {7, 20}, {5, 44}, {0, 46}});
  fillOutlined(cr, g, 3);
  cairo_pattern_destroy(g);
  for (int side = -1; side <= 1; side += 2) {
    panelLine(cr, {{side * 12.0, 4}, {side * 30.0, 20}, {side * 30.0, 27}});
    panelLine(cr, {{side * 7.0, 10}, {side * 11.0, 26}});
    panelLine(cr, {{side * 3.5, -12}, {side * 4.5, 30}});
    // Air intakes beside the cockpit.
    setColour(cr, palette::outline);
    polygon(cr, {{side * 4.8, -15}, {side * 6.6, -13}, {side * 6.8, -6}, {side * 5.0, -7}});
    cairo_fill(cr);
  }
  setColour(cr, hex("#ffffff"), 0.6);  // the lit spine
  cairo_set_line_width(cr, 1.0);
  // Slightly left of the axis, on the side where the hull gradient starts when the heading is 0.
  cairo_move_to(cr, -0.8, -14);
  cairo_line_to(cr, -0.8, 36);
  cairo_stroke(cr);
  navLights(cr, 45, 28);
  // Canopy.
  cairo_pattern_t* glass = cairo_pattern_create_linear(-3, -36, 3, -18);
  // This gradient has fixed ends and ignores the heading, so the canopy highlight turns with the
  // craft while the hull shading does not.
  addStop(glass, 0, hex("#c8f8ff"));
  addStop(glass, 0.4, cyan);
  addStop(glass, 1, palette::shadow);
  cairo_set_source(cr, glass);
  mirrored(cr, {{0, -38}, {3, -32}, {3.4, -20}, {0, -16}});
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  // Comes last so the glow spreads over the tail instead of being hidden by it.
  engineGlow(cr, 0, 45, 9 + 3 * phase, cyan, 0.35 + 0.65 * phase);
}

// Follows the same order as the other craft, but with two engines at x -6 and 6. At phase 1 each
// flame is 36 long and each glow has radius 11.
void drawSuneka(cairo_t* cr, double heading, double phase) {
  const Rgb white = palette::white, steel = palette::metalLight, dark = palette::metal;
  const Rgb orange = palette::orange;
  if (phase > 0)
    for (int side = -1; side <= 1; side += 2) flame(cr, side * 6.0, 44, 5, 26 + 10 * phase, orange, 0.9 * phase);
  cairo_pattern_t* g = litGradient(heading, 45, white, steel, dark);
  // Broad delta wing with clipped tips.
  mirrored(cr, {{0, -14}, {12, -10}, {44, 24}, {44, 32}, {14, 34}, {16, 46}, {0, 42}});
  fillOutlined(cr, g, 3);
  // Forward canards.
  for (int side = -1; side <= 1; side += 2) {
    polygon(cr, {{side * 7.0, -34}, {side * 22.0, -26}, {side * 22.0, -22}, {side * 7.0, -24}});
    // The canards are outlined before the fuselage is drawn, so its outline covers their inner
    // ends.
    fillOutlined(cr, g, 2.5);
  }
  setColour(cr, orange);
  for (int side = -1; side <= 1; side += 2) {
    polygon(cr, {{side * 16.0, 8}, {side * 42.0, 27}, {side * 42.0, 30}, {side * 16.0, 13}});
    cairo_fill(cr);
  }
  mirrored(cr, {{0, -50}, {5, -40}, {9, -14}, {11, 18}, {10, 44}, {0, 44}});
  fillOutlined(cr, g, 3);
  cairo_pattern_destroy(g);
  for (int side = -1; side <= 1; side += 2) {
    panelLine(cr, {{side * 13.0, 0}, {side * 34.0, 22}});
    panelLine(cr, {{side * 20.0, 31}, {side * 40.0, 31}});
    panelLine(cr, {{side * 7.0, -30}, {side * 9.0, 36}});
  }
  navLights(cr, 44, 28);
  setColour(cr, orange);
  mirrored(cr, {{0, -8}, {4, -6}, {4, 30}, {0, 32}});
  cairo_fill(cr);
  cairo_pattern_t* glass = cairo_pattern_create_linear(-3, -38, 3, -20);
  addStop(glass, 0, hex("#fff0d8"));
  addStop(glass, 0.45, palette::fireOrange);
  addStop(glass, 1, palette::shadow);
  cairo_set_source(cr, glass);
  mirrored(cr, {{0, -40}, {4, -33}, {4.5, -22}, {0, -18}});
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  for (int side = -1; side <= 1; side += 2) engineGlow(cr, side * 6.0, 45, 8 + 3 * phase, orange, 0.35 + 0.65 * phase);
}

Rgb signalColour(int signal) {
  static const Rgb k[4] = {palette::red, palette::magenta, palette::yellow, palette::green};
  // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
  // again: -1 gives entry 3, green, and 5 gives entry 1, magenta.
  return k[((signal % 4) + 4) % 4];
}

}  // namespace

// Saving and restoring keeps the source, line width and join style set here from leaking to the
// caller. Any kind other than Tovali is drawn as Suneka.
void drawCraft(cairo_t* cr, CraftKind kind, double heading, double glowPhase) {
  cairo_save(cr);
  if (kind == CraftKind::Tovali)
    drawTovali(cr, heading, glowPhase);
  else
    drawSuneka(cr, heading, glowPhase);
  cairo_restore(cr);
}

// The shading uses heading 0, so it is fixed to the shape and turns with it if the caller rotates
// the context.
void drawEnemy(cairo_t* cr, int signal) {
  cairo_save(cr);
  const Rgb sig = signalColour(signal);
  cairo_pattern_t* g = litGradient(0, 40, palette::metal, palette::metalDark, palette::shadow);
  // Forward-swept arrowhead with split tail.
  mirrored(cr, {{0, -40}, {10, -20}, {40, 10}, {36, 20}, {14, 14}, {18, 34}, {6, 26}, {0, 30}});
  fillOutlined(cr, g, 3);
  cairo_pattern_destroy(g);
  // Partly transparent, so the hull gradient still shows through the ridge.
  setColour(cr, palette::metalLight, 0.7);
  mirrored(cr, {{0, -36}, {4, -22}, {4, 10}, {0, 14}});
  cairo_fill(cr);
  setColour(cr, sig);
  for (int side = -1; side <= 1; side += 2) {
    polygon(cr, {{side * 12.0, -12}, {side * 36.0, 11}, {side * 33.0, 14}, {side * 12.0, -6}});
    cairo_fill(cr);
  }
  engineGlow(cr, 0, -18, 7, sig, 1.0);
  cairo_restore(cr);
}

// Three outlined layers are stacked from the widest to the narrowest, with the lights on top.
void drawBoss(cairo_t* cr, int signal) {
  cairo_save(cr);
  const Rgb sig = signalColour(signal);
  cairo_pattern_t* g0 = litGradient(0, 160, palette::metal, palette::metalDark, palette::outline);
  // The upper two layers use lighter colours over a shorter reach, which sets them off from the
  // darker plates below.
  cairo_pattern_t* g1 = litGradient(0, 120, palette::metalLight, palette::metal, palette::shadow);
  // Outer wing plates.
  mirrored(cr, {{0, -70}, {60, -80}, {200, -20}, {190, 10}, {130, 20}, {150, 70}, {80, 60}, {40, 110}, {0, 100}});
  fillOutlined(cr, g0, 5);
  // Middle layer.
  mirrored(cr, {{0, -100}, {40, -96}, {120, -40}, {110, -10}, {60, 10}, {70, 50}, {30, 80}, {0, 76}});
  fillOutlined(cr, g1, 4);
  // Core hull.
  mirrored(cr, {{0, -110}, {22, -96}, {36, -30}, {30, 40}, {0, 56}});
  fillOutlined(cr, g1, 4);
  cairo_pattern_destroy(g0);
  cairo_pattern_destroy(g1);
  // Panel lines.
  setColour(cr, palette::outline, 0.6);
  cairo_set_line_width(cr, 2);
  for (int side = -1; side <= 1; side += 2) {
    // Each move starts a separate segment, so six lines gather in one path. The single stroke
    // after the loop paints them together at one even opacity.
    cairo_move_to(cr, side * 40.0, -60);
    cairo_line_to(cr, side * 180.0, -12);
    cairo_move_to(cr, side * 50.0, 30);
    cairo_line_to(cr, side * 135.0, 50);
    cairo_move_to(cr, side * 14.0, -80);
    cairo_line_to(cr, side * 20.0, 30);
  }
  cairo_stroke(cr);
  // Lights: a row along each wing and the central eye.
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 5; ++i) {
      // The row runs outwards and down the wing, from (60, -44) to (164, -14) on the right side.
      const double x = side * (60.0 + i * 26), y = -44 + i * 7.5;
      engineGlow(cr, x, y, 7, sig, 1.0);
    }
    engineGlow(cr, side * 100.0, 48, 14, palette::fireOrange, 0.9);
  }
  engineGlow(cr, 0, -40, 22, sig, 1.0);
  // A solid dot of radius 4 at the centre of the glow gives the eye a hard core.
  setColour(cr, palette::fireWhite);
  cairo_arc(cr, 0, -40, 4, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The exhaust reaches from y 12 to y 34 and is drawn before the body; the small glow at the tail
// goes over both.
void drawMissile(cairo_t* cr) {
  cairo_save(cr);
  flame(cr, 0, 12, 3, 22, palette::fireOrange, 1.0);
  cairo_pattern_t* g = litGradient(0, 8, palette::white, palette::metalLight, palette::metalDark);
  mirrored(cr, {{0, -16}, {2.5, -11}, {2.5, 8}, {6, 13}, {2, 12}, {0, 12}});
  fillOutlined(cr, g, 1.5);
  cairo_pattern_destroy(g);
  engineGlow(cr, 0, 13, 5, palette::fireYellow, 1.0);
  cairo_restore(cr);
}

}  // namespace art
