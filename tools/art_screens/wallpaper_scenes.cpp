/*
 * Paints seven scenes with cairo, one for each index. Every scene works from back to front,
 * because later paint covers earlier paint: sky first, then distance, foreground and craft, with a
 * darkened border last. The dispatcher wraps the chosen scene in a save, a clip and a restore, so
 * scenes may draw past the picture's edges and leave colours and line widths changed. Layers are
 * tied together only by repeated coordinates, such as a trail ending where a craft is placed, so
 * related numbers have to be moved together.
 */
#include "art_screens/wallpaper_scenes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "art_screens/craft.h"
#include "art_screens/paint.h"
#include "art_screens/scenery.h"

namespace art {

namespace {

// Scene units, not pixels. Many positions are plain literals worked out for 640 x 480, such as 320
// for the middle, so changing these sizes alone would not rescale the scenes.
constexpr double W = kSceneW, H = kSceneH;

// The angle is used twice, by place for the transform and by drawCraft itself. The save and
// restore keep that transform from reaching whatever the scene draws next.
void craftAt(cairo_t* cr, CraftKind kind, double x, double y, double angle, double scale) {
  cairo_save(cr);
  place(cr, x, y, angle, scale);
  drawCraft(cr, kind, angle);
  cairo_restore(cr);
}

void enemyAt(cairo_t* cr, int signal, double x, double y, double angle, double scale) {
  cairo_save(cr);
  place(cr, x, y, angle, scale);
  drawEnemy(cr, signal);
  cairo_restore(cr);
}

void missileAt(cairo_t* cr, double x, double y, double angle, double scale) {
  cairo_save(cr);
  place(cr, x, y, angle, scale);
  drawMissile(cr);
  cairo_restore(cr);
}

// A soft dark edge all round, to hold the eye in the picture.
void vignette(cairo_t* cr, double strength) {
  // The darkening starts 216 units from the centre and would reach full strength at 460.8. A
  // corner lies 400 away, so it gets (400 - 216) / 244.8, about 75% of the strength: with 0.5 that
  // is an opacity near 0.38.
  cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.72);
  addStop(v, 0, palette::outline, 0);
  addStop(v, 1, palette::outline, strength);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  // The context holds its own reference to a source pattern, so this gives up only the one from
  // the create call.
  cairo_pattern_destroy(v);
}

// a: TOVALI banks over a coastline at sunset.
void duskCoast(cairo_t* cr) {
  const double horizon = 300;
  verticalGradient(cr, W, 0, horizon, {{0, palette::skyDeep}, {0.45, palette::skyMid},
                                       {0.75, hex("#b87088")}, {0.92, hex("#ff9a5c")}, {1, palette::fireYellow}});
  sun(cr, 470, horizon - 18, 26, palette::fireWhite, palette::fireOrange, 8);
  cloudStreak(cr, 300, 250, 340, 14, hex("#ffc080"), 0.55);
  cloudStreak(cr, 40, 230, 260, 12, hex("#e08a88"), 0.45);
  cloudBank(cr, 60, 120, 280, 60, 11, hex("#ffc8a0"), hex("#6a4a7a"), 0.9);
  cloudBank(cr, 420, 90, 200, 44, 12, hex("#ffd0b0"), hex("#6a4a7a"), 0.8);
  ridge(cr, W, horizon + 2, 18, horizon + 3, 31, hex("#5a4a6a"), hex("#6a5070"), 0.6);
  // The 470 is the sun's x again. The night ocean and the homecoming repeat theirs in the same
  // way, so a sun and its sea have to move together.
  sea(cr, W, horizon, H, hex("#d0806a"), palette::skyDeep, 470, palette::fireYellow, 0.9, 41);
  headland(cr, -10, 300, horizon + 40, 90, H, 43, hex("#3a3050"), palette::outline);
  // A lighthouse on the headland, its beam sweeping out to sea.
  setColour(cr, hex("#e8e0d8"));
  cairo_rectangle(cr, 120, horizon - 34, 6, 26);
  cairo_fill(cr);
  setColour(cr, palette::red);
  cairo_rectangle(cr, 120, horizon - 26, 6, 4);
  cairo_fill(cr);
  // Beam and lamp share the point (123, 264): the middle of the 6-wide tower and 2 above its top
  // at 266. The lamp is painted second, over the root of the beam.
  beam(cr, 123, horizon - 36, 1.35, 260, 18, hex("#fff0c0"), 0.35);
  sun(cr, 123, horizon - 36, 3, palette::fireWhite, palette::fireYellow, 4);
  // The trail's last point lies just short of the craft at (408, 208), and the craft is painted
  // after it to cover the end.
  contrail(cr, 40, 420, 160, 340, 300, 260, 402, 212, 7, hex("#fff0e0"), 0.8);
  craftAt(cr, CraftKind::Tovali, 408, 208, 0.95, 1.15);
  vignette(cr, 0.5);
}

// b: SUNEKA runs low over the dunes towards a squadron of red-signal fighters.
void desertRun(cairo_t* cr) {
  const double horizon = 250;
  verticalGradient(cr, W, 0, horizon, {{0, hex("#2a5a9a")}, {0.6, palette::skyLight}, {1, hex("#f0d0a0")}});
  verticalGradient(cr, W, horizon, H, {{0, hex("#e0c098")}, {1, hex("#a07050")}});
  sun(cr, 110, 90, 22, palette::fireWhite, hex("#ffe0a0"), 6);
  cloudStreak(cr, 300, 120, 300, 10, hex("#ffffff"), 0.35);
  cloudStreak(cr, 380, 160, 240, 8, hex("#ffffff"), 0.3);
  // Mesas in the haze: flat tops, banded walls, shaded on the side away from the sun.
  const double mesas[5][3] = {{40, 70, 46}, {170, 120, 64}, {330, 56, 38}, {420, 140, 80}, {590, 60, 30}};
  for (int i = 0; i < 5; ++i) {
    // Each row holds the left end of the flat top, the width of that top and the height above the
    // horizon.
    const double x = mesas[i][0], w = mesas[i][1], h = mesas[i][2];
    const Rgb wall = mix(hex("#c08a70"), hex("#f0d0a0"), 0.35 + 0.1 * (i % 2));
    // The walls splay outwards by 0.35 of the height on each side. The first mesa has its top from
    // x 40 to 110 at y 204, and its foot from 23.9 to 126.1.
    cairo_move_to(cr, x - h * 0.35, horizon + 1);
    cairo_line_to(cr, x, horizon - h);
    cairo_line_to(cr, x + w, horizon - h);
    cairo_line_to(cr, x + w + h * 0.35, horizon + 1);
    cairo_close_path(cr);
    setColour(cr, wall);
    cairo_fill(cr);
    setColour(cr, hex("#8a5a50"), 0.45);
    cairo_move_to(cr, x + w * 0.62, horizon - h);
    cairo_line_to(cr, x + w, horizon - h);
    cairo_line_to(cr, x + w + h * 0.35, horizon + 1);
    cairo_line_to(cr, x + w * 0.7, horizon + 1);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, hex("#a07060"), 0.25);
    cairo_set_line_width(cr, 1.2);
    // Gives four bands, at 0.3, 0.52, 0.74 and 0.96 of the height. The inset follows the splay of
    // the walls, less one unit at each end to stay inside them: on the first mesa the top band
    // runs from x 36.2 to 114.8 at y 217.8.
    for (double band = 0.3; band < 1.0; band += 0.22) {
      const double y = horizon - h + h * band, inset = h * 0.35 * band;
      cairo_move_to(cr, x - inset + 1, y);
      cairo_line_to(cr, x + w + inset - 1, y);
    }
    cairo_stroke(cr);
    setColour(cr, hex("#fff0d8"), 0.6);
    // The lit edge stops at 0.6 of the width, just before the shaded face begins at 0.62.
    cairo_rectangle(cr, x, horizon - h, w * 0.6, 1.5);
    cairo_fill(cr);
  }
  // Haze at the foot of the mesas.
  cairo_pattern_t* haze = cairo_pattern_create_linear(0, horizon - 40, 0, horizon + 10);
  // The gradient and the rectangle filled with it both span y 210 to 260, so they have to change
  // together.
  addStop(haze, 0, hex("#f0d8b0"), 0);
  addStop(haze, 1, hex("#f0d8b0"), 0.8);
  cairo_set_source(cr, haze);
  cairo_rectangle(cr, 0, horizon - 40, W, 50);
  cairo_fill(cr);
  cairo_pattern_destroy(haze);
  // Dune rows, lit from the upper left.
  const Rgb sand = palette::sand;
  // Far to near: each row starts lower than the one before and is painted over it.
  ridge(cr, W, horizon + 20, 24, H, 91, mix(sand, hex("#ffffff"), 0.25), mix(sand, hex("#a07050"), 0.3), 0.5, 0.5);
  ridge(cr, W, horizon + 90, 40, H, 92, sand, hex("#a07050"), 0.6, 0.5);
  ridge(cr, W, horizon + 190, 60, H, 93, mix(sand, hex("#e0b080"), 0.5), hex("#8a5a40"), 0.7, 0.5);
  // Dust kicked up behind the craft.
  for (int i = 0; i < 12; ++i) {
    // Dividing by 11 makes the twelve puffs run from t = 0 to exactly 1. They go from (60, 420),
    // width 80, to (260, 350), width 50, so the dust is widest farthest from the craft.
    const double t = i / 11.0;
    cloudStreak(cr, 60 + t * 200, 420 - t * 70, 80 - t * 30, 22 - t * 10, hex("#e8c8a0"), 0.35 * (1 - t * 0.5));
  }
  enemyAt(cr, 0, 470, 150, M_PI, 0.45);
  enemyAt(cr, 0, 530, 180, M_PI, 0.4);
  enemyAt(cr, 0, 420, 190, M_PI, 0.38);
  // Vulcan tracers towards the leading fighter.
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 5; ++i) {
    // The tracers lie on the line from (330, 330) to the fighter at (470, 150). The last one has t
    // = 0.72 and runs from (430.8, 200.4) to (445.8, 181.4), short of the target.
    const double t = i * 0.18;
    setColour(cr, palette::fireYellow, 0.9);
    cairo_move_to(cr, 330 + t * 140, 330 - t * 180);
    cairo_line_to(cr, 345 + t * 140, 311 - t * 180);
    cairo_stroke(cr);
  }
  // The craft's shadow on the sand, cast down and to the right.
  softLayer(cr, 6, [&](cairo_t* c) {
    cairo_save(c);
    place(c, 380, 440, 0.62, 1.0);
    cairo_scale(c, 1, 0.55);
    // The craft is drawn into a group only for its coverage. Masking one flat brown through that
    // shape gives an even shadow, without the craft's colours or darker patches where its parts
    // overlap.
    cairo_push_group(c);
    drawCraft(c, CraftKind::Suneka, 0.62, 0);
    cairo_pattern_t* shape = cairo_pop_group(c);
    cairo_set_source_rgba(c, 0.3, 0.18, 0.1, 0.45);
    cairo_mask(c, shape);
    cairo_pattern_destroy(shape);
    cairo_restore(c);
  });
  // The shadow above is set 80 right of and 80 below this point, with the same angle of 0.62.
  // Moving or turning the craft means changing the shadow too.
  craftAt(cr, CraftKind::Suneka, 300, 360, 0.62, 1.3);
  vignette(cr, 0.35);
}

// c: a city at night, searchlights up, TOVALI threading between the towers.
void cityNight(cairo_t* cr) {
  verticalGradient(cr, W, 0, H, {{0, palette::outline}, {0.55, palette::skyDeep}, {0.8, hex("#3a2a5a")},
                                 {1, hex("#6a3a5a")}});
  stars(cr, W, 220, 140, 301);
  sun(cr, 520, 80, 18, hex("#f0f4ff"), hex("#8aa0d8"), 5);
  // The searchlights come before both skylines, so the towers stand in front of the beams.
  softLayer(cr, 6, [&](cairo_t* c) {
    beam(c, 140, 460, -0.35, 480, 30, hex("#c8e0ff"), 0.3);
    beam(c, 480, 460, 0.3, 480, 30, hex("#c8e0ff"), 0.26);
    beam(c, 320, 470, 0.05, 480, 24, hex("#c8e0ff"), 0.2);
  });
  // The far row goes first and the near row over it. Both start and end outside the picture, and
  // the clip trims them.
  skyline(cr, -10, W + 10, 420, 150, 311, hex("#2a2a48"), hex("#4a4a70"), true);
  skyline(cr, -20, W + 20, 480, 260, 331, hex("#161a30"), hex("#2a3050"), true);
  // A far fight: an enemy going down in flames.
  explosion(cr, 470, 180, 22, 341);
  contrail(cr, 420, 120, 440, 140, 455, 160, 468, 178, 4, palette::smokeLight, 0.6);
  enemyAt(cr, 1, 380, 120, M_PI * 0.85, 0.4);
  contrail(cr, 20, 380, 120, 340, 220, 300, 300, 270, 5, hex("#c8e8ff"), 0.6);
  craftAt(cr, CraftKind::Tovali, 306, 264, 1.15, 1.0);
  // Street glow along the bottom.
  cairo_pattern_t* glowBand = cairo_pattern_create_linear(0, 400, 0, H);
  // This glow is painted after the towers and the craft, so it tints whatever is already there
  // from y 400 down.
  addStop(glowBand, 0, palette::fireOrange, 0);
  addStop(glowBand, 1, palette::fireOrange, 0.25);
  cairo_set_source(cr, glowBand);
  cairo_rectangle(cr, 0, 400, W, 80);
  cairo_fill(cr);
  cairo_pattern_destroy(glowBand);
  vignette(cr, 0.45);
}

// d: both craft skim a moonlit ocean; a boss's lights hang on the horizon.
void nightOcean(cairo_t* cr) {
  const double horizon = 240;
  verticalGradient(cr, W, 0, horizon, {{0, palette::outline}, {0.6, palette::skyDeep}, {1, hex("#2f4070")}});
  stars(cr, W, 200, 180, 401);
  sun(cr, 200, 110, 30, hex("#f4f6ff"), hex("#8aa8e0"), 6);
  cloudStreak(cr, 320, 150, 300, 12, hex("#4a5a8a"), 0.6);
  cloudStreak(cr, 20, 190, 240, 10, hex("#4a5a8a"), 0.5);
  sea(cr, W, horizon, H, hex("#2a3a68"), palette::outline, 200, hex("#d8e4ff"), 0.8, 411);
  // The moon's path on the water: a soft column of light under it.
  softLayer(cr, 10, [&](cairo_t* c) {
    // The column is centred on the moon's x of 200 and widens from 20 units at the horizon to 100
    // at the bottom edge.
    cairo_move_to(c, 190, horizon);
    cairo_line_to(c, 210, horizon);
    cairo_line_to(c, 250, H);
    cairo_line_to(c, 150, H);
    cairo_close_path(c);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon, 0, H);
    addStop(g, 0, hex("#c8d8ff"), 0.35);
    addStop(g, 1, hex("#c8d8ff"), 0.05);
    cairo_set_source(c, g);
    cairo_fill(c);
    cairo_pattern_destroy(g);
  });
  // The boss far away: a dark bulk in the haze over the horizon, its eye still burning.
  cairo_save(cr);
  place(cr, 500, horizon - 18, 0, 0.22);
  // The boss is captured once and used twice: painted as it is, then as the mask for a blue at
  // 0.7, so the haze tints the boss and not the sky around it. Both uses have to come before the
  // restore, because the pattern is positioned by the transform in force when it is used.
  cairo_push_group(cr);
  drawBoss(cr, 0);
  cairo_pattern_t* boss = cairo_pop_group(cr);
  cairo_set_source(cr, boss);
  cairo_paint(cr);
  setColour(cr, hex("#26365e"), 0.7);
  cairo_mask(cr, boss);
  cairo_pattern_destroy(boss);
  cairo_restore(cr);
  // Drawn after the restore, so the haze does not dull it. The 40 is an offset in the boss's own
  // units, scaled by hand to 8.8, so the 0.22 here has to match the one given to place.
  sun(cr, 500, horizon - 18 - 40 * 0.22, 2.2, palette::fireWhite, palette::red, 5);
  cloudStreak(cr, 380, horizon - 6, 260, 10, hex("#3a4a78"), 0.7);
  // Wakes: foam spreading in a V behind each craft, softened.
  softLayer(cr, 4, [&](cairo_t* c) {
    for (int k = 0; k < 2; ++k) {
      // Each wake has its craft's x and starts 50 below it: y 410 for the craft at 360, and 430
      // for the one at 380.
      const double x = k ? 390 : 250, y = k ? 430 : 410;
      // The two passes mirror one arm. An arm ends 90 out and 90 down, below the picture's bottom
      // edge at 480, so the foam runs out of view.
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(c, x, y);
        cairo_curve_to(c, x + side * 20, y + 20, x + side * 50, y + 50, x + side * 90, y + 90);
        cairo_set_line_width(c, 6);
        setColour(c, hex("#e8f0ff"), 0.3);
        cairo_stroke(c);
      }
      cairo_move_to(c, x, y);
      cairo_line_to(c, x, y + 80);
      cairo_set_line_width(c, 9);
      setColour(c, hex("#e8f0ff"), 0.3);
      cairo_stroke(c);
    }
  });
  craftAt(cr, CraftKind::Tovali, 250, 360, -0.08, 1.05);
  craftAt(cr, CraftKind::Suneka, 390, 380, 0.08, 1.05);
  vignette(cr, 0.5);
}

// e: dawn above a sea of clouds, the pair climbing in formation.
void aboveClouds(cairo_t* cr) {
  verticalGradient(cr, W, 0, H, {{0, palette::skyMid}, {0.45, palette::skyLight}, {0.62, hex("#ffd0a0")},
                                 {1, hex("#f0a0a0")}});
  // Seven rays fan from -0.9 to 0.9 around the sun's centre. The sun is painted next and covers
  // the point where they meet.
  for (int i = 0; i < 7; ++i) beam(cr, 320, 290, -0.9 + i * 0.3, 420, 26, hex("#fff0d0"), 0.08);
  sun(cr, 320, 290, 34, palette::fireWhite, hex("#ffb070"), 7);
  cloudStreak(cr, 20, 60, 260, 8, hex("#ffffff"), 0.35);
  cloudStreak(cr, 380, 40, 240, 6, hex("#ffffff"), 0.3);
  cloudStreak(cr, 260, 110, 220, 7, hex("#ffe8e0"), 0.3);
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 5; ++i) {
      const double y = 300 + row * 50, w = 220 + row * 40;
      // Odd rows are shifted by 80, nearly half the spacing of 170, so the banks do not line up in
      // columns. As i stays below 10, row * 10 + i differs for every bank: row 2 with i 3 gives
      // 623.
      const double x = -80 + i * 170 + (row % 2) * 80 + hash01(600 + row * 10 + i) * 40;
      cloudBank(cr, x, y, w, 50 + row * 16, static_cast<std::uint32_t>(610 + row * 10 + i),
                mix(hex("#fff0e0"), hex("#ffd0b0"), row * 0.2), mix(hex("#c08aa0"), hex("#6a5a8a"), row * 0.25),
                1.0);
    }
  }
  contrail(cr, 180, 480, 200, 420, 230, 330, 262, 240, 6, hex("#ffffff"), 0.75);
  contrail(cr, 400, 480, 400, 420, 390, 340, 378, 268, 6, hex("#ffffff"), 0.75);
  craftAt(cr, CraftKind::Tovali, 266, 228, 0.18, 1.0);
  craftAt(cr, CraftKind::Suneka, 376, 256, -0.08, 1.0);
  vignette(cr, 0.3);
}

// f: the boss overhead in a storm, missiles streaking up at it.
void bossBattle(cairo_t* cr) {
  verticalGradient(cr, W, 0, H, {{0, hex("#1a1020")}, {0.5, hex("#3a2038")}, {0.8, hex("#5a3040")}, {1, hex("#1a1020")}});
  cloudBank(cr, -40, 320, 300, 80, 701, hex("#6a4a60"), hex("#2a1828"), 0.9);
  cloudBank(cr, 360, 340, 320, 70, 702, hex("#6a4a60"), hex("#2a1828"), 0.9);
  // Lightning behind the boss, with its glow lighting the cloud.
  std::vector<std::pair<double, double>> bolt{{560, 0}};
  // Nine steps of 28 carry the bolt from y 0 to 252. Subtracting 0.6 rather than 0.5 makes it
  // drift left: hash01 values from 0 to 1 move it by -24 to 16. Each point is built before
  // push_back runs, so reading back() is valid even if the vector reallocates.
  for (int i = 0; i < 9; ++i)
    bolt.push_back({bolt.back().first + (hash01(720 + i) - 0.6) * 40, bolt.back().second + 28});
  softLayer(cr, 14, [&](cairo_t* c) {
    // With no current point, cairo_line_to acts as a move, so the first point needs no special
    // case as long as the path starts empty.
    for (const auto& p : bolt) cairo_line_to(c, p.first, p.second);
    cairo_set_line_width(c, 16);
    setColour(c, hex("#a090ff"), 0.6);
    cairo_stroke(c);
  });
  // The same points again, as a thin, nearly white core over the wide glow.
  for (const auto& p : bolt) cairo_line_to(cr, p.first, p.second);
  cairo_set_line_width(cr, 2.5);
  setColour(cr, hex("#f0ecff"), 0.95);
  cairo_stroke(cr);
  cairo_save(cr);
  place(cr, 320, 150, M_PI, 1.05);
  drawBoss(cr, 1);
  cairo_restore(cr);
  explosion(cr, 200, 170, 30, 731);
  explosion(cr, 420, 120, 22, 732);
  // Missile salvo from below.
  const double mx[4] = {180, 250, 390, 460}, my[4] = {330, 300, 290, 340};
  for (int i = 0; i < 4; ++i) {
    // The four trails share the start (320, 460), and each has its third point 60 straight below
    // its missile. The craft is painted later, over the place where they begin.
    contrail(cr, 320, 460, 300 + (mx[i] - 320) * 0.3, 420, mx[i], my[i] + 60, mx[i], my[i], 4, hex("#e0d0d8"), 0.6);
    // The tilt grows with the distance from the middle: -0.28 for the missile at x 180, 0.28 for
    // the one at 460.
    missileAt(cr, mx[i], my[i], (mx[i] - 320) * 0.002, 1.1);
  }
  craftAt(cr, CraftKind::Suneka, 320, 430, 0, 1.1);
  // Rain driven across the picture.
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 160; ++i) {
    // The hash01 inputs start 200 apart and i stays below 160, so no two properties of the rain
    // share an input. The x range reaches 40 past each side, as drops slant left while they fall.
    const double x = hash01(900 + i) * (W + 80) - 40, y = hash01(1100 + i) * H, len = 14 + 18 * hash01(1300 + i);
    setColour(cr, hex("#c8c0e0"), 0.12 + 0.18 * hash01(1500 + i));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len * 0.3, y + len);
    // One stroke uses one source, so drops with different opacities have to be stroked one at a
    // time.
    cairo_stroke(cr);
  }
  // Enemy shots raining down.
  for (int i = 0; i < 16; ++i) {
    const double x = 80 + hash01(740 + i) * 480, y = 220 + hash01(760 + i) * 160;
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, 6);
    addStop(g, 0, hex("#ffffff"));
    addStop(g, 0.4, palette::magenta);
    addStop(g, 1, palette::magenta, 0);
    cairo_set_source(cr, g);
    // The radius equals the gradient's outer radius, so the shot fades to nothing at its rim. The
    // fill at the end of each pass empties the path; otherwise cairo_arc would join this circle to
    // the last one with a line.
    cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  vignette(cr, 0.55);
}

// g: home at sunrise: the base on the coast, both craft coming in over the water.
void homecoming(cairo_t* cr) {
  const double horizon = 280;
  verticalGradient(cr, W, 0, horizon, {{0, palette::skyMid}, {0.5, palette::skyLight}, {0.85, hex("#ffc8a0")},
                                       {1, hex("#fff0c0")}});
  sun(cr, 210, horizon - 10, 30, palette::fireWhite, hex("#ffd080"), 8);
  cloudBank(cr, 340, 110, 260, 50, 801, hex("#fff0e0"), hex("#8a8ab0"), 0.85);
  cloudStreak(cr, 20, 200, 300, 12, hex("#ffe0c0"), 0.5);
  sea(cr, W, horizon, H, hex("#f0c0a0"), palette::skyDeep, 210, hex("#fff6d0"), 0.9, 811);
  // The coast and the base: hangars, a control tower and a runway light line.
  ridge(cr, W, horizon + 1, 22, horizon + 2, 821, hex("#6a6a8a"), hex("#7a7090"), 0.5);
  // The base behind the coast: hangars and the control tower, their feet hidden by the land.
  setColour(cr, hex("#3a3a5a"));
  cairo_rectangle(cr, 470, horizon - 20, 60, 40);
  cairo_rectangle(cr, 540, horizon - 16, 50, 40);
  cairo_rectangle(cr, 596, horizon - 60, 8, 80);
  cairo_fill(cr);
  setColour(cr, hex("#5a5a7a"));
  // The cab is 20 wide, centred on the tower at x 600, and the red lamp sits 4 above it. The two
  // strips after it reuse the hangars' left edge, top and width, so they have to follow any change
  // there.
  cairo_rectangle(cr, 590, horizon - 66, 20, 8);
  cairo_rectangle(cr, 470, horizon - 20, 60, 3);
  cairo_rectangle(cr, 540, horizon - 16, 50, 3);
  cairo_fill(cr);
  sun(cr, 600, horizon - 70, 1.5, palette::fireWhite, palette::red, 4);
  headland(cr, W + 10, 360, horizon + 30, 50, H, 823, hex("#4a4a6a"), palette::outline);
  contrail(cr, 0, 120, 100, 170, 190, 240, 232, 282, 6, hex("#ffffff"), 0.7);
  contrail(cr, 0, 190, 130, 250, 260, 310, 350, 340, 6, hex("#ffffff"), 0.7);
  craftAt(cr, CraftKind::Tovali, 250, 300, 2.3, 0.95);
  craftAt(cr, CraftKind::Suneka, 372, 352, 2.35, 0.95);
  vignette(cr, 0.35);
}

}  // namespace

// The path on cr should be empty on entry: cairo_save does not set the path aside, and an existing
// one would become part of the clip.
void drawWallpaperScene(cairo_t* cr, int index) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_clip(cr);
  switch (index) {
    case 0: duskCoast(cr); break;
    case 1: desertRun(cr); break;
    case 2: cityNight(cr); break;
    case 3: nightOcean(cr); break;
    case 4: aboveClouds(cr); break;
    case 5: bossBattle(cr); break;
    // Index 6 arrives here, and so does any value outside 0 to 6, so a bad index still paints a
    // picture.
    default: homecoming(cr); break;
  }
  cairo_restore(cr);
}

// The titles have to stay in the order of the switch in drawWallpaperScene. The strings are
// static, so the caller must not free them.
const char* wallpaperTitle(int index) {
  static const char* k[7] = {"dusk coast", "desert run", "city night", "night ocean",
                             "above the clouds", "boss battle", "homecoming"};
  // The range test keeps an index such as -1 or 7 from reading outside the array.
  return index >= 0 && index < 7 ? k[index] : "";
}

}  // namespace art
