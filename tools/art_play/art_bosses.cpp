// The two huge bosses: the ground fortress 105 and the flying battleship 106. Both stand
// on the bottom edge of their frame (the game anchors them there), layered and symmetrical.
#include <cmath>

#include "art_play/art_book.h"
#include "art_play/machine.h"

namespace artplay {
namespace {

const Rgb kBody = palette::metal;
const Rgb kDark = palette::metalDark;
const Rgb kLight = palette::metalLight;

Mesh barrel(double length, double radius, Rgb colour) {
  Mesh m = loft({{0, 0, radius * 1.3, radius * 1.3}, {0.3, 0, radius, radius}, {length, 0, radius, radius},
                 {length + 0.05, 0, radius * 1.35, radius * 1.35}, {length + 0.4, 0, radius * 1.35, radius * 1.35}},
                8, colour, 22.5);
  return m;
}

void standOnBottom(const Canvas& c, const Mesh& m, View& v, double margin);

// 105: an octagonal fortress of three tiers with a twin-gun turret on top and gun pods at
// its flanks.
void paintFortress(Canvas& c) {
  Mesh m = column({{0.0, 0, 4.3, 4.3}, {1.0, 0, 4.0, 4.0}, {1.05, 0, 3.5, 3.5}, {2.0, 0, 3.3, 3.3}}, 8, kBody, 22.5);
  m.append(column({{2.0, 0, 3.4, 3.4}, {2.3, 0, 3.4, 3.4}}, 8, palette::red, 22.5));
  m.append(column({{2.3, 0, 2.8, 2.8}, {3.4, 0, 2.5, 2.5}, {3.45, 0, 2.0, 2.0}}, 8, kLight, 22.5));
  Mesh dome = column({{3.4, 0, 1.9, 1.7}, {4.3, 0, 1.8, 1.6}, {5.0, 0, 1.2, 1.1}, {5.3, 0, 0.3, 0.3}}, 10, kBody, 18);
  m.append(dome);
  for (int s = -1; s <= 1; s += 2) {
    Mesh b = barrel(3.6, 0.26, kDark);
    b.translate(0.55 * s, 4.2, 1.2);
    m.append(b);
    Mesh muzzle = emissive(box(0.3, 0.3, 0.1, palette::red));
    muzzle.translate(0.55 * s, 4.2, 5.25);
    m.append(muzzle);
  }
  for (int k = 0; k < 4; ++k) {
    Mesh pod = loft({{-0.8, 0, 0.6, 0.5}, {0.8, 0, 0.7, 0.6}, {1.2, 0, 0.4, 0.35}}, 6, kDark, 30);
    Mesh gun = barrel(1.6, 0.14, kLight);
    gun.translate(0, 0.1, 1.1);
    pod.append(gun);
    pod.translate(0, 1.55, 3.6).rotateY(45 + 90.0 * k);
    m.append(pod);
  }
  for (int k = 0; k < 8; ++k) {
    Mesh plate = emissive(box(0.6, 0.22, 0.1, palette::red));
    plate.translate(0, 0.55, 4.12).rotateY(22.5 + 45.0 * k);
    m.append(plate);
  }
  View v;
  v.cx = c.width() / 2.0;
  v.elevation = 22;
  v.yaw = 0;
  standOnBottom(c, m, v, 3.0);
  std::vector<Lamp> lamps = {{{0, 4.6, 1.75}, 4.5, palette::red, 0.7}};
  paintMachine(c, m, v, lamps, {1.6, 3.0});
}

// 106: a battleship seen from ahead: a broad armoured hull with a great cannon, stepped
// superstructure and bridge, long wings with engine nacelles and turrets, rows of lamps.
Mesh battleship() {
  Mesh m = loft({{-5.0, 0, 2.2, 1.0}, {-2.0, 0, 3.4, 1.6}, {2.5, 0, 3.2, 1.5}, {4.5, -0.2, 2.2, 1.0}, {5.2, -0.3, 1.2, 0.6}}, 6, kBody, 0);
  // Superstructure: three stepped tiers and the bridge.
  const double tiers[4][4] = {{5.2, 0.7, 6.0, 1.5}, {3.8, 0.7, 4.6, 2.1}, {2.4, 0.9, 3.0, 2.8}, {1.4, 1.4, 1.8, 3.9}};
  for (int k = 0; k < 4; ++k) {
    Mesh t = box(tiers[k][0], tiers[k][1], tiers[k][2], k % 2 ? kLight : kBody);
    t.translate(0, tiers[k][3] - 0.1, -0.8 - 0.3 * k);
    m.append(t);
  }
  Mesh bridge = emissive(box(1.2, 0.28, 0.05, palette::magenta));
  bridge.translate(0, 3.95, -2.0 + 0.92);
  m.append(bridge);
  // The command spire above the bridge, with a sensor ring and a beacon.
  Mesh spire = column({{4.3, 0, 0.75, 0.6}, {6.0, 0, 0.5, 0.42}, {7.6, 0, 0.3, 0.26}, {8.6, 0, 0.05, 0.05}}, 6, kLight, 30);
  spire.translate(0, 0, -2.2);
  m.append(spire);
  Mesh ring = column({{6.2, 0, 1.3, 1.1}, {6.45, 0, 1.3, 1.1}}, 8, kDark, 22.5);
  ring.translate(0, 0, -2.2);
  m.append(ring);
  for (int s = -1; s <= 1; s += 2) {
    Mesh mast = box(0.14, 2.4, 0.14, kLight);
    mast.translate(0.9 * s, 5.4, -2.2);
    m.append(mast);
  }
  // The main cannon out of the bow.
  Mesh gun = loft({{3.0, -0.2, 0.75, 0.75}, {5.5, -0.2, 0.55, 0.55}, {7.8, -0.2, 0.5, 0.5}, {8.0, -0.2, 0.7, 0.7}, {8.6, -0.2, 0.7, 0.7}}, 8,
                  kDark, 22.5);
  m.append(gun);
  Mesh half;
  // Wings: a root section, then a swept outer panel bent down at its tip.
  Mesh wing = slab({{2.8, -3.5}, {9.0, -2.6}, {10.2, -1.2}, {9.6, 0.2}, {2.8, 2.2}}, 0.55, kBody);
  wing.translate(0, 0.1, 0);
  Mesh edge = slab({{8.4, -2.7}, {9.0, -2.6}, {10.2, -1.2}, {9.6, 0.2}, {8.6, 0.5}}, 0.62, palette::magenta);
  edge.translate(0, 0.1, 0);
  Mesh tipFin = slab({{0.0, -2.5}, {2.0, -2.0}, {2.0, -1.0}, {0.0, 0.4}}, 0.3, kLight);
  tipFin.rotateZ(-90 - 110).translate(9.9, 0.1, 0);
  half.append(wing);
  half.append(edge);
  half.append(tipFin);
  // Engine nacelles under the wings, intakes glowing red.
  for (double x : {4.4, 7.2}) {
    Mesh nacelle = loft({{-3.5, 0, 0.8, 0.8}, {-1.0, 0, 1.05, 1.05}, {1.9, 0, 1.0, 1.0}, {2.3, 0, 0.85, 0.85}}, 8, kDark, 22.5);
    nacelle.translate(x, -1.05, -0.4);
    Mesh ring = loft({{2.25, 0, 0.9, 0.9}, {2.45, 0, 0.9, 0.9}}, 8, kLight, 22.5);
    ring.translate(x, -1.05, -0.4);
    half.append(nacelle);
    half.append(ring);
  }
  // Twin-gun turrets on the wings and on the hull's shoulders.
  for (double x : {3.1, 5.7, 8.0}) {
    Mesh t = loft({{0, 0, 0.7, 0.7}, {0.5, 0, 0.6, 0.6}, {0.7, 0, 0.3, 0.3}}, 8, kLight, 22.5);
    t.rotateX(90).translate(x, x < 3.5 ? 1.35 : 0.38, x < 3.5 ? 0.8 : 0.0);
    for (int s = -1; s <= 1; s += 2) {
      Mesh b = loft({{0, 0, 0.13, 0.13}, {1.6, 0, 0.11, 0.11}, {1.7, 0, 0.15, 0.15}}, 6, kDark, 30);
      b.translate(x + 0.22 * s, (x < 3.5 ? 1.35 : 0.38) + 0.3, (x < 3.5 ? 0.8 : 0.0) + 0.2);
      t.append(b);
    }
    half.append(t);
  }
  // Tall twin fins at the wing roots, lamps at their tops.
  Mesh fin = slab({{0.0, -4.2}, {4.2, -4.6}, {4.4, -3.4}, {0.0, -0.6}}, 0.35, kLight);
  fin.rotateZ(-90 + 12).translate(3.0, 0.4, 0);
  Mesh finTip = slab({{3.4, -4.5}, {4.2, -4.6}, {4.4, -3.4}, {3.4, -2.9}}, 0.42, palette::magenta);
  finTip.rotateZ(-90 + 12).translate(3.0, 0.4, 0);
  half.append(fin);
  half.append(finTip);
  // Keel pods hanging below the hull.
  Mesh keel = loft({{-3.0, 0, 0.5, 0.7}, {2.0, 0, 0.6, 0.8}, {3.0, 0, 0.2, 0.3}}, 6, kDark, 30);
  keel.translate(1.5, -1.9, 0);
  half.append(keel);
  half.withMirror();
  m.append(half);
  return m;
}

std::vector<Lamp> battleshipLamps() {
  std::vector<Lamp> lamps;
  for (int s = -1; s <= 1; s += 2) {
    for (int k = 0; k < 5; ++k) lamps.push_back({{s * (3.4 + 1.2 * k), 0.1, 2.1 - 0.45 * k}, 2.6, palette::magenta, 0.6});
    for (double x : {4.4, 7.2}) lamps.push_back({{s * x, -1.05, 2.45}, 9.0, palette::red, 0.55});
    lamps.push_back({{s * 2.0, 2.2, 2.2}, 2.4, palette::yellow, 0.5});
  }
  lamps.push_back({{0, -0.2, 8.7}, 8.0, palette::red, 0.75});
  lamps.push_back({{0, 7.4, -1.9}, 3.2, palette::magenta, 0.7});
  for (int s = -1; s <= 1; s += 2) lamps.push_back({{s * 1.3, 6.3, -2.2}, 2.2, palette::magenta, 0.5});
  return lamps;
}

// Places a boss so that it fills its frame and stands on the bottom edge.
void standOnBottom(const Canvas& c, const Mesh& m, View& v, double margin) {
  v.pixelsPerUnit = 1;
  v.cx = v.cy = 0;
  double low = 0, high = 0, side = 0;
  for (const Vec3& p : m.vertices) {
    const ScreenPoint s = project(v, p);
    low = std::max(low, s.y);
    high = std::max(high, -s.y);
    side = std::max(side, std::abs(s.x));
  }
  v.pixelsPerUnit = std::min((c.width() / 2.0 - margin) / side, (c.height() - 2 * margin) / (low + high));
  v.cx = c.width() / 2.0;
  v.cy = c.height() - margin - low * v.pixelsPerUnit;
}

void paintBattleship(Canvas& c) {
  static const Mesh m = battleship();
  View v;
  v.elevation = 30;
  standOnBottom(c, m, v, 4.0);
  paintMachine(c, m, v, battleshipLamps(), {2.0, 3.5});
}

}  // namespace

void addBossArt(ArtBook& book) {
  book[chrName(105)] = {paintFortress, true};
  book[chrName(106)] = {paintBattleship, true};
}

}  // namespace artplay
