// The large enemies (80-91, the ones that break into debris), the spires 92-96 and the
// mid-size drones 97-100.
#include <algorithm>
#include <cmath>
#include <functional>

#include "art_play/art_book.h"
#include "art_play/machine.h"

namespace artplay {
namespace {

// Builds the large enemies as meshes from lofts, columns, slabs and boxes, and registers a painter
// for each animation frame or variant. A painter chooses a view and its glowing lamps, then calls
// paintFamily, which builds the models of the whole group to find a common scale before painting
// the requested one. Model functions depend on nothing but their index. Symmetrical parts are
// built on one side, mirrored and then joined to the body.
const Rgb kBody = palette::metal;
const Rgb kDark = palette::metalDark;
const Rgb kLight = palette::metalLight;

View frontView(const Canvas& c, double elevation) {
  View v;
  v.cx = c.width() / 2.0;
  v.cy = c.height() / 2.0;
  v.elevation = elevation;
  return v;
}

// Paints frame `i` of a family of `n` frames at the one scale that fits all of them.
void paintFamily(Canvas& c, int i, int n, const std::function<Mesh(int)>& model, View v,
                 const std::vector<Lamp>& lamps, double margin = 2.5) {
  // The smallest fitting scale wins. If each frame were fitted alone, a turning rotor or rising
  // claw would make the body grow and shrink during the animation. The scale starts as a huge
  // number, so n must be at least 1. The lamps take no part in the fit, which is why some callers
  // ask for a wider margin.
  double scale = 1e9;
  for (int k = 0; k < n; ++k) scale = std::min(scale, fitScale(model(k), {v}, c.width(), c.height(), margin));
  v.pixelsPerUnit = scale;
  paintMachine(c, model(i), v, lamps, {1.2, 2.0});
}

// 80-83: a gunship under a four-blade rotor; the blades turn a sixteenth of a turn per
// frame, so four frames make the quarter turn that looks like the first.
Mesh gunship(int i) {
  Mesh m = loft({{-2.6, 0.55, 0.22, 0.28}, {-1.1, 0.1, 0.75, 0.85}, {0.6, 0, 1.0, 1.1}, {1.6, -0.2, 0.65, 0.65}, {2.2, -0.35, 0.12, 0.12}},
                8, kBody, 22.5);
  m.append(loft({{0.5, 0.45, 0.35, 0.35}, {1.4, 0.15, 0.6, 0.5}, {2.0, -0.2, 0.12, 0.12}}, 6, hex(0x5a2030)));
  Mesh stub = slab({{0.7, -0.3}, {2.2, -0.4}, {2.2, 0.3}, {0.7, 0.4}}, 0.2, kLight);
  stub.translate(0, -0.3, 0);
  Mesh pod = loft({{-0.5, 0, 0.3, 0.3}, {0.6, 0, 0.32, 0.32}, {0.8, 0, 0.12, 0.12}}, 6, kDark, 30);
  pod.translate(2.0, -0.6, 0);
  Mesh podTip = emissive(loft({{0.78, 0, 0.14, 0.14}, {0.86, 0, 0.07, 0.07}}, 6, palette::red));
  podTip.translate(2.0, -0.6, 0);
  Mesh skid = box(0.16, 0.16, 2.6, kDark);
  skid.translate(0.8, -1.5, 0.2);
  Mesh strut = box(0.12, 0.6, 0.12, kDark);
  strut.translate(0.7, -1.2, 0.6);
  // Parts on the +x side are collected here and mirrored together. The rotor is added to m later,
  // outside this mesh, because mirroring would double its blades.
  Mesh half;
  half.append(stub);
  half.append(pod);
  half.append(podTip);
  half.append(skid);
  half.append(strut);
  half.withMirror();
  m.append(half);
  m.append(column({{1.0, 0, 0.18, 0.18}, {1.45, 0, 0.18, 0.18}}, 6, kDark));
  for (int b = 0; b < 4; ++b) {
    Mesh blade = box(0.36, 0.06, 2.4, kLight);
    Mesh tip = box(0.38, 0.08, 0.45, palette::red);
    tip.translate(0, 0, 1.05);
    blade.append(tip);
    // The order of moves matters. Pushing the blade out by 1.25 puts its inner end at 0.05, so the
    // turn swings it round the hub and not round its own middle. The lift to 1.5, just above the
    // hub's top at 1.45, comes last.
    blade.translate(0, 0, 1.25).rotateY(22.5 * i + 90.0 * b).translate(0, 1.5, 0);
    m.append(blade);
  }
  return m;
}

void paintGunship(Canvas& c, int i) {
  View v = frontView(c, 30);
  v.yaw = 12;
  // The shift is made before paintFamily, so the scale is fitted to the moved centre.
  v.cy += 4;
  paintFamily(c, i, 4, gunship, v, {{{0, -0.2, 2.25}, 2.4, palette::red, 0.6}});
}

// 84-87: a carrier column with a ring of four pods circling it, a sixteenth per frame.
Mesh carrier(int i) {
  Mesh m = column({{-2.6, 0, 0.3, 0.3}, {-2.0, 0, 0.85, 0.85}, {-0.6, 0, 1.0, 1.0}, {0.8, 0, 0.9, 0.9}, {2.0, 0, 0.6, 0.6}, {2.7, 0, 0.15, 0.15}},
                  8, kBody, 22.5);
  m.append(column({{-0.35, 0, 1.08, 1.08}, {0.1, 0, 1.08, 1.08}}, 8, palette::green, 22.5));
  m.append(column({{1.5, 0, 0.72, 0.72}, {1.7, 0, 0.68, 0.68}}, 8, kLight, 22.5));
  for (int p = 0; p < 4; ++p) {
    Mesh pod = loft({{-0.7, 0, 0.22, 0.22}, {-0.3, 0, 0.42, 0.42}, {0.5, 0, 0.38, 0.38}, {0.8, 0, 0.12, 0.12}}, 6, kLight, 30);
    Mesh lamp = emissive(box(0.2, 0.2, 0.2, palette::green));
    lamp.translate(0, 0.42, 0);
    pod.append(lamp);
    // The pod is built along z, so it is turned along x and moved out before the arm, already
    // lying along x, is joined. The arm spans 0.7 to 1.9, from inside the column to the pod's
    // centre. The final turn then carries pod, lamp and arm round the column together.
    pod.rotateY(90).translate(1.9, 0, 0);
    Mesh arm = box(1.2, 0.18, 0.18, kDark);
    arm.translate(1.3, 0, 0);
    pod.append(arm);
    pod.rotateY(22.5 * i + 90.0 * p);
    m.append(pod);
  }
  return m;
}

void paintCarrier(Canvas& c, int i) {
  paintFamily(c, i, 4, carrier, frontView(c, 18), {{{0, 2.0, 0.62}, 2.6, palette::green, 0.7}});
}

// 88-91: an armoured crawler raising and lowering its two claws; the fourth frame leads
// back into the first.
Mesh crawler(int i) {
  // Frames 1 and 3 share the value 12, so the claws go up and come back through the same pose. The
  // index must stay within 0 to 3.
  static const double raise[4] = {0, 12, 22, 12};
  Mesh m = slab({{-1.6, -1.5}, {1.6, -1.5}, {2.0, 0.4}, {1.0, 1.6}, {-1.0, 1.6}, {-2.0, 0.4}}, 1.0, kBody);
  Mesh top = slab({{-1.1, -1.1}, {1.1, -1.1}, {1.3, 0.3}, {0.7, 1.1}, {-0.7, 1.1}, {-1.3, 0.3}}, 0.5, kLight);
  top.translate(0, 0.7, 0);
  m.append(top);
  m.append(emissive(loft({{1.5, 0.1, 0.5, 0.32}, {1.7, 0.1, 0.34, 0.22}}, 8, palette::magenta)));
  // An arm reaching out sideways and up, ending in a pincer.
  Mesh arm = loft({{0.0, 0, 0.32, 0.32}, {1.3, 0, 0.36, 0.3}, {2.0, 0, 0.2, 0.2}}, 6, kDark, 30);
  arm.rotateY(90);  // along +x
  Mesh upper = box(0.7, 0.22, 0.5, palette::magenta);
  // Shifting the jaw first puts its end near the origin, so the turn opens it at the hinge. It is
  // then moved to 1.95, close to the arm's tip at 2.0.
  upper.translate(0.3, 0, 0).rotateZ(-30).translate(1.95, 0.12, 0);
  Mesh lower = box(0.6, 0.2, 0.45, kLight);
  lower.translate(0.28, 0, 0).rotateZ(25).translate(1.95, -0.12, 0);
  arm.append(upper);
  arm.append(lower);
  // The jaws are already part of the arm, so they follow this turn of 20, 32, 42 and 32 degrees
  // over the four frames. The move to the shoulder comes afterwards, which keeps the pivot at the
  // arm's root.
  arm.rotateZ(-20 - raise[i]).translate(1.6, 0.1, 0.6);
  Mesh leg = box(0.35, 1.2, 0.35, kDark);
  leg.translate(1.5, -0.8, -0.6);
  Mesh foreLeg = box(0.3, 1.0, 0.3, kDark);
  foreLeg.translate(1.3, -0.7, 0.9);
  Mesh half;
  half.append(arm);
  half.append(leg);
  half.append(foreLeg);
  half.withMirror();
  m.append(half);
  return m;
}

void paintCrawler(Canvas& c, int i) {
  const double pulse = i % 2 == 0 ? 1.0 : 0.7;
  paintFamily(c, i, 4, crawler, frontView(c, 24), {{{0, 0.1, 1.72}, 3.2 * pulse, palette::magenta, 0.8}});
}

// 92-96: rising rockets of five batteries, each with its own signal colour and fins.
Mesh spire(int n) {
  // The index selects a variant and not an animation step. Variants 0 and 4 share red and are told
  // apart by the lighter hull of 4. Odd ones get a second band, 2 has three fins, and 3 has fins
  // in its signal colour.
  static const Rgb signals[5] = {palette::red, palette::magenta, palette::yellow, palette::green, palette::red};
  const Rgb s = signals[n];
  Mesh m = column({{-2.8, 0, 0.5, 0.5}, {-2.5, 0, 0.75, 0.75}, {1.4, 0, 0.75, 0.75}, {2.4, 0, 0.45, 0.45}, {3.1, 0, 0.03, 0.03}}, 8,
                  n == 4 ? kLight : kBody, 22.5);
  m.append(column({{0.9, 0, 0.8, 0.8}, {1.4, 0, 0.8, 0.8}}, 8, s, 22.5));
  if (n % 2 == 1) m.append(column({{-0.8, 0, 0.8, 0.8}, {-0.45, 0, 0.8, 0.8}}, 8, s, 22.5));
  const int fins = n == 2 ? 3 : 4;
  for (int f = 0; f < fins; ++f) {
    Mesh fin = slab({{0.0, -0.3}, {0.85, -0.8}, {0.85, 0.1}, {0.0, 1.2}}, 0.14, n == 3 ? s : kDark);
    // The slab is stood upright, then moved out to 0.65, inside the hull radius of 0.75, so no gap
    // shows at the root. Turning last spreads the fins evenly: 20, 140 and 260 degrees for three.
    fin.rotateX(90).translate(0.65, -2.1, 0).rotateY(360.0 / fins * f + 20);
    m.append(fin);
  }
  Mesh nozzle = column({{-3.3, 0, 0.6, 0.6}, {-2.8, 0, 0.42, 0.42}}, 8, kDark, 22.5);
  m.append(nozzle);
  m.append(emissive(column({{-4.7, 0, 0.02, 0.02}, {-4.0, 0, 0.42, 0.42}, {-3.3, 0, 0.5, 0.5}}, 8, palette::fireOrange, 22.5)));
  m.append(emissive(column({{-4.1, 0, 0.02, 0.02}, {-3.7, 0, 0.26, 0.26}, {-3.35, 0, 0.3, 0.3}}, 8, palette::fireYellow, 22.5)));
  return m;
}

void paintSpire(Canvas& c, int n) {
  View v = frontView(c, 12);
  v.yaw = 25;
  v.cy -= 4;
  std::vector<Lamp> lamps = {{{0, -3.45, 0}, 3.2, palette::fireYellow, 0.9}};
  paintFamily(c, n, 5, spire, v, lamps, 3.0);
}

// 97-98: a hovering sentinel with one big eye that pulses.
Mesh sentinel(int) {
  // The index is ignored because both frames use the same mesh. The pulse comes from the lamp in
  // paintSentinel, which is larger and stronger in frame 0.
  Mesh m = column({{-2.1, 0, 0.05, 0.05}, {-1.2, 0, 0.6, 0.5}, {0.3, 0, 1.0, 0.8}, {1.3, 0, 0.7, 0.6}, {2.0, 0, 0.05, 0.05}}, 6, kBody, 30);
  Mesh fin = slab({{0.6, -0.4}, {1.7, -0.9}, {1.7, -0.5}, {0.6, 0.5}}, 0.14, kLight);
  fin.rotateX(90);
  fin.translate(0, -0.2, 0);
  Mesh half = fin;
  half.withMirror();
  m.append(half);
  m.append(emissive(loft({{0.75, 0.25, 0.4, 0.4}, {0.95, 0.25, 0.28, 0.28}}, 8, palette::red)));
  return m;
}

void paintSentinel(Canvas& c, int f) {
  paintFamily(c, f, 2, sentinel, frontView(c, 10), {{{0, 0.25, 0.98}, f == 0 ? 4.2 : 3.0, palette::red, f == 0 ? 0.8 : 0.45}});
}

// 99-100: a saucer turret whose rim lamps blink in turn.
Mesh saucer(int) {
  Mesh m = column({{-0.6, 0, 0.6, 0.6}, {-0.3, 0, 2.2, 2.2}, {0.0, 0, 3.0, 3.0}, {0.3, 0, 2.4, 2.4}, {0.8, 0, 1.0, 1.0}, {1.1, 0, 0.3, 0.3}},
                 12, kBody, 15);
  m.append(column({{0.25, 0, 2.55, 2.55}, {0.4, 0, 2.3, 2.3}}, 12, palette::yellow, 15));
  Mesh gun = box(0.25, 0.25, 1.4, kDark);
  gun.translate(0.35, 0.75, 1.2);
  Mesh half = gun;
  half.withMirror();
  m.append(half);
  return m;
}

void paintSaucer(Canvas& c, int f) {
  std::vector<Lamp> lamps;
  for (int k = 0; k < 8; ++k) {
    const double a = 6.283185307 * (k + 0.5) / 8;
    // Even lamps are bright in frame 0 and odd ones in frame 1. The alternation closes round the
    // rim only with an even number of lamps. They sit at 2.95, just within the rim radius of 3.0.
    const bool on = (k + f) % 2 == 0;
    lamps.push_back({{std::cos(a) * 2.95, -0.02, std::sin(a) * 2.95}, on ? 2.6 : 1.4, palette::yellow, on ? 0.8 : 0.2});
  }
  paintFamily(c, f, 2, saucer, frontView(c, 28), lamps, 3.0);
}

}  // namespace

// The picture number is the first number of a family plus the frame, so the loop bounds here must
// match the family sizes passed to paintFamily. The closures copy their index, since they run
// after the loops have ended.
void addLargeEnemyArt(ArtBook& book) {
  for (int i = 0; i < 4; ++i) {
    book[chrName(80 + i)] = {[i](Canvas& c) { paintGunship(c, i); }, true};
    book[chrName(84 + i)] = {[i](Canvas& c) { paintCarrier(c, i); }, true};
    book[chrName(88 + i)] = {[i](Canvas& c) { paintCrawler(c, i); }, true};
  }
  for (int n = 0; n < 5; ++n) book[chrName(92 + n)] = {[n](Canvas& c) { paintSpire(c, n); }, true};
  for (int f = 0; f < 2; ++f) {
    book[chrName(97 + f)] = {[f](Canvas& c) { paintSentinel(c, f); }, true};
    book[chrName(99 + f)] = {[f](Canvas& c) { paintSaucer(c, f); }, true};
  }
}

}  // namespace artplay
