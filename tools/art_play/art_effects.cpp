// Effects and projectiles: the explosion chain, debris and smoke, the vulcan shot, the
// missiles, the enemy shots, the shot trail and the missile flame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art_play/art_book.h"
#include "art_play/machine.h"
#include "toolkit/random.h"

namespace artplay {

using toolkit::Prng;
namespace {

constexpr double kTau = 6.283185307179586;

void radial(cairo_t* cr, double x, double y, double r, const std::vector<std::pair<double, Rgb>>& stops,
            const std::vector<double>& alphas) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.25, y - r * 0.25, 0, x, y, r);
  for (std::size_t i = 0; i < stops.size(); ++i)
    cairo_pattern_add_color_stop_rgba(g, stops[i].first, stops[i].second.r, stops[i].second.g, stops[i].second.b, alphas[i]);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// --- Explosion chain 34-49 ---------------------------------------------------------------
// A flash, then a fireball of billowing lobes that swells, cools from white through orange
// to red and gives way to smoke, which rises and breaks into wisps. The play pass
// alpha-tests explosions, so the fade is done by lobes shrinking apart, never by
// transparency, and the last frame (kept until the effect ends) is a few small wisps.
struct Lobe {
  double angle, distance, size, phase;
};

std::vector<Lobe> fireballLobes() {
  Prng rng(0xB0000u + 34u);
  std::vector<Lobe> lobes;
  for (int i = 0; i < 8; ++i)
    lobes.push_back({kTau * i / 8 + rng.range(-0.3, 0.3), rng.range(0.5, 0.85), rng.range(0.36, 0.52), rng.range(0, 1)});
  return lobes;
}

Rgb fireColour(double heat) {  // heat 1 = white hot, 0 = dull red
  if (heat > 0.75) return mix(palette::fireYellow, palette::fireWhite, (heat - 0.75) / 0.25);
  if (heat > 0.45) return mix(palette::fireOrange, palette::fireYellow, (heat - 0.45) / 0.3);
  return mix(palette::fireRed, palette::fireOrange, std::max(0.0, heat) / 0.45);
}

double ramp(double x, double a, double b) { return std::clamp((x - a) / (b - a), 0.0, 1.0); }

void fireBall(cairo_t* cr, double x, double y, double r, double heat) {
  radial(cr, x, y, r, {{0, fireColour(heat + 0.25)}, {0.55, fireColour(heat)}, {1, fireColour(heat - 0.3)}}, {1, 1, 1});
}

void smokeBall(cairo_t* cr, double x, double y, double r, double soot) {
  const Rgb base = mix(palette::smokeLight, palette::smokeDark, soot);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.45, r * 0.1, x, y, r);
  const Rgb hi = mix(base, palette::white, 0.3), lo = scaled(base, 0.6);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.6, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void paintExplosion(Canvas& c, int t) {
  static const std::vector<Lobe> lobes = fireballLobes();
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 1;
  if (t == 0) {
    // The flash: a white-hot star around a small core.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
      const double a = kTau * i / 16 - kTau / 4;
      const double r = i % 2 ? 3.5 : (i % 4 == 0 ? 11 : 7.5);
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setColour(cr, palette::fireYellow);
    cairo_fill(cr);
    radial(cr, cx, cy, 5, {{0, palette::fireWhite}, {1, palette::fireWhite}}, {1, 1});
    return;
  }
  const double R = t < 3 ? 4.0 + 3.2 * t : 10.5 + 0.3 * (t - 3);
  const double rise = t * 0.38;
  // Smoke first, from the fifth frame on; it swells, then breaks up and shrinks.
  for (const Lobe& l : lobes) {
    const double grow = ramp(t, 3.5 + l.phase, 7.5);
    const double decay = 1.0 - 0.8 * ramp(t, 10.5 + 1.5 * l.phase, 15.5);
    const double r = R * l.size * 1.1 * grow * decay;
    if (r < 0.8) continue;
    const double d = R * l.distance * (0.55 + 0.03 * t);
    const double x = cx + std::cos(l.angle) * d, y = cy + std::sin(l.angle) * d * 0.8 - rise * (0.6 + l.phase);
    // Keep each puff a pixel inside the frame, or the picture would be cut straight.
    const double room = std::min({x - 1.5, c.width() - 1.5 - x, y - 1.5, c.height() - 1.5 - y});
    smokeBall(cr, x, y, std::min(r, room), 0.7 - 0.4 * ramp(t, 8, 15));
  }
  if (t >= 4) outline(c, palette::outline, 0.8);
  // Fire over it, cooling and shrinking into the heart of the cloud.
  const double heat = 1.0 - ramp(t, 1, 11);
  for (const Lobe& l : lobes) {
    const double shrink = 1.0 - ramp(t, 5 + 2.5 * l.phase, 11.5 + l.phase);
    const double r = R * l.size * (t < 3 ? 0.8 : 1.0) * shrink;
    if (r < 0.8) continue;
    const double d = R * l.distance * (t < 5 ? 0.72 : 0.72 - 0.05 * (t - 5));
    fireBall(cr, cx + std::cos(l.angle) * d, cy + std::sin(l.angle) * d * 0.8 - rise * 0.3, r, heat - 0.12 * l.phase);
  }
  const double core = R * 0.62 * (1.0 - ramp(t, 4, 10));
  if (core > 0.8) fireBall(cr, cx, cy - rise * 0.2, core, heat + 0.2);
}

// --- Debris and smoke 26-30 (added onto the picture) ---------------------------------------
void paintPuff(Canvas& c, int k) {
  cairo_t* cr = c.cr();
  Prng rng(0xD0B415u + static_cast<unsigned>(k) * 977u);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const int blobs = 3 + k % 3;
  for (int i = 0; i < blobs; ++i) {
    const double a = rng.range(0, kTau), d = rng.range(1.5, 4.5);
    const double r = rng.range(5.0, 7.5);
    radial(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r, {{0, palette::smokeLight}, {0.6, palette::smokeDark}, {1, palette::smokeDark}},
           {0.8, 0.45, 0});
  }
  if (k < 30) {
    // A hot metal shard at the heart of the puff.
    const double a0 = rng.range(0, kTau);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
      const double a = a0 + kTau * i / 4 + rng.range(-0.35, 0.35);
      const double r = rng.range(2.0, 4.5);
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setColour(cr, palette::fireYellow);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    setColour(cr, palette::fireOrange, 0.9);
    cairo_stroke(cr);
  }
}

// --- Shots and missiles ---------------------------------------------------------------------
void paintVulcan(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.42, 1.0);
  radial(cr, 0, 0, 12, {{0, palette::fireWhite}, {0.45, palette::fireWhite}, {0.75, palette::fireYellow}, {1, palette::fireOrange}}, {1, 1, 1, 0.3});
  cairo_restore(cr);
}

Mesh missileModel(Rgb band, bool heavy) {
  const double r = heavy ? 0.34 : 0.26;
  Mesh m = loft({{-1.4, 0, r * 0.8, r * 0.8}, {-1.1, 0, r, r}, {0.9, 0, r, r}, {1.3, 0, r * 0.55, r * 0.55}, {1.6, 0, 0.03, 0.03}}, 8,
                palette::white, 22.5);
  Mesh b = loft({{0.55, 0, r * 1.05, r * 1.05}, {0.85, 0, r * 1.05, r * 1.05}}, 8, band, 22.5);
  m.append(b);
  const int fins = 4;
  for (int i = 0; i < fins; ++i) {
    Mesh f = slab({{0.0, -1.35}, {heavy ? 0.85 : 0.65, -1.4}, {heavy ? 0.8 : 0.6, -1.05}, {0.0, -0.55}}, 0.08, heavy ? band : palette::metalLight);
    f.rotateZ(45 + 90.0 * i);
    m.append(f);
  }
  return m;
}

void paintPlayerMissile(Canvas& c, bool suneka) {
  static const Mesh tovali = missileModel(palette::cyan, false);
  static const Mesh suneka_ = missileModel(palette::orange, true);
  View v;
  v.fromBehind = true;
  v.yaw = 38;
  v.elevation = 24;
  v.pixelsPerUnit = suneka ? 8.4 : 8.6;
  v.cx = c.width() / 2.0 + 1;
  v.cy = c.height() / 2.0;
  const Mesh& m = suneka ? suneka_ : tovali;
  v.pixelsPerUnit = fitScale(m, {v}, c.width(), c.height(), 3.0);
  paintMachine(c, m, v, {{{0, 0, -1.45}, 1.9, suneka ? palette::orange : palette::cyan, 0.7}}, {1.0, 1.2});
}

void paintEnemyMissile(Canvas& c) {
  static const Mesh m = [] {
    Mesh x = missileModel(palette::red, false);
    for (Face& f : x.faces)
      if (f.colour.r > 0.9 && f.colour.g > 0.9) f.colour = palette::metal;
    return x;
  }();
  View v;
  v.yaw = 28;
  v.elevation = 12;
  v.pixelsPerUnit = 8.0;
  v.cx = c.width() / 2.0;
  v.cy = c.height() / 2.0;
  v.pixelsPerUnit = fitScale(m, {v}, c.width(), c.height(), 3.0);
  paintMachine(c, m, v, {{{0, 0, 1.55}, 2.6, palette::red, 0.7}}, {1.0, 1.5});
}

// 101-104: an energy orb whose four-pointed corona turns an eighth of a turn per frame
// (the picture repeats every quarter turn, so the fourth frame leads into the first).
void paintEnemyShot(Canvas& c, int i) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const double turn = kTau / 4 * (i / 4.0);
  const double pulse = i % 2 == 0 ? 1.0 : 0.88;
  Canvas glow(c.width(), c.height());
  for (int layer = 0; layer < 2; ++layer) {
    cairo_t* g = layer == 0 ? glow.cr() : cr;
    cairo_new_path(g);
    for (int k = 0; k < 8; ++k) {
      const double a = turn + kTau * k / 8;
      const double r = (k % 2 == 0 ? 13.0 : 6.0) * pulse;
      cairo_line_to(g, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(g);
    setColour(g, layer == 0 ? palette::magenta : mix(palette::magenta, palette::red, 0.4));
    cairo_fill(g);
  }
  outline(c, palette::outline, 1.0);
  addGlow(c, glow, 2.0, 0.6);
  radial(cr, cx, cy, 7.0 * pulse, {{0, hex(0xffffff)}, {0.5, hex(0xffd0ff)}, {1, palette::magenta}}, {1, 1, 1});
}

// --- Additive trail and flame ----------------------------------------------------------------
void paintTrail(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  radial(cr, cx, cy, 30, {{0, palette::magenta}, {0.45, mix(palette::magenta, palette::white, 0.3)}, {0.75, palette::magenta}, {1, palette::magenta}},
         {0.15, 0.55, 0.3, 0});
}

void paintFlame(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  radial(cr, cx, cy, 14, {{0, palette::fireWhite}, {0.3, palette::fireYellow}, {0.65, palette::fireOrange}, {1, palette::fireRed}}, {1, 0.9, 0.5, 0});
}

}  // namespace

void addEffectArt(ArtBook& book) {
  for (int k = 34; k <= 49; ++k) book[chrName(k)] = {[k](Canvas& c) { paintExplosion(c, k - 34); }, false};
  for (int k = 26; k <= 30; ++k) book[chrName(k)] = {[k](Canvas& c) { paintPuff(c, k); }, false, Seen::Additive};
  book[chrName(31)] = {paintVulcan, true};
  book[chrName(32)] = {[](Canvas& c) { paintPlayerMissile(c, false); }, true};
  book[chrName(109)] = {[](Canvas& c) { paintPlayerMissile(c, true); }, true};
  book[chrName(33)] = {paintEnemyMissile, true};
  for (int k = 101; k <= 104; ++k) book[chrName(k)] = {[k](Canvas& c) { paintEnemyShot(c, k - 101); }, true};
  book[chrName(107)] = {paintTrail, false, Seen::Additive};
  book[chrName(108)] = {paintFlame, false, Seen::Additive};
}

}  // namespace artplay
