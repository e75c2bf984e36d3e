// The two huge bosses: the ground fortress 105 and the flying battleship 106. Both stand
// on the bottom edge of their frame (the game anchors them there), layered and symmetrical.
#include <cmath>

#include "art_play/art_book.h"
#include "art_play/machine.h"

namespace artplay {
namespace {

const Rgb kBody = pal::metal;
const Rgb kDark = pal::metalDark;
const Rgb kLight = pal::metalLight;

Mesh emissive(Mesh m) {
  for (Face& f : m.faces) f.emissive = true;
  return m;
}

Mesh column(const std::vector<Station>& s, int sides, Rgb colour, double roll = 0) {
  Mesh m = loft(s, sides, colour, roll);
  m.rotateX(90);
  return m;
}

Mesh barrel(double length, double radius, Rgb colour) {
  Mesh m = loft({{0, 0, radius * 1.3, radius * 1.3}, {0.3, 0, radius, radius}, {length, 0, radius, radius},
                 {length + 0.05, 0, radius * 1.35, radius * 1.35}, {length + 0.4, 0, radius * 1.35, radius * 1.35}},
                8, colour, 22.5);
  return m;
}

// 105: an octagonal fortress of three tiers with a twin-gun turret on top and gun pods at
// its flanks.
void paintFortress(Canvas& c) {
  Mesh m = column({{0.0, 0, 4.3, 4.3}, {1.0, 0, 4.0, 4.0}, {1.05, 0, 3.5, 3.5}, {2.0, 0, 3.3, 3.3}}, 8, kBody, 22.5);
  m.append(column({{2.0, 0, 3.4, 3.4}, {2.3, 0, 3.4, 3.4}}, 8, pal::red, 22.5));
  m.append(column({{2.3, 0, 2.8, 2.8}, {3.4, 0, 2.5, 2.5}, {3.45, 0, 2.0, 2.0}}, 8, kLight, 22.5));
  Mesh dome = column({{3.4, 0, 1.9, 1.7}, {4.3, 0, 1.8, 1.6}, {5.0, 0, 1.2, 1.1}, {5.3, 0, 0.3, 0.3}}, 10, kBody, 18);
  m.append(dome);
  for (int s = -1; s <= 1; s += 2) {
    Mesh b = barrel(3.6, 0.26, kDark);
    b.translate(0.55 * s, 4.2, 1.2);
    m.append(b);
    Mesh muzzle = emissive(box(0.3, 0.3, 0.1, pal::red));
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
    Mesh plate = emissive(box(0.6, 0.22, 0.1, pal::red));
    plate.translate(0, 0.55, 4.12).rotateY(22.5 + 45.0 * k);
    m.append(plate);
  }
  View v;
  v.cx = c.width() / 2.0;
  v.elevation = 22;
  v.yaw = 0;
  v.pixelsPerUnit = 20.5;
  v.cy = c.height() - 1.0 - 4.4 * v.pixelsPerUnit * std::sin(22 * 3.14159 / 180) - 3;
  std::vector<Lamp> lamps = {{{0, 4.6, 1.75}, 4.5, pal::red, 0.7}};
  paintMachine(c, m, v, lamps, {1.6, 3.0});
}

// 106: a battleship seen from ahead: a tall keel and bridge, stepped wing decks carrying
// turrets, four engine nacelles, and rows of lamps.
void paintBattleship(Canvas& c) {
  Mesh m = column({{-3.0, 0, 0.6, 1.2}, {-1.5, 0, 2.0, 2.6}, {2.0, 0, 2.2, 2.8}, {4.5, 0, 1.6, 2.0}, {6.0, 0, 0.8, 1.0}}, 6, kBody, 30);
  m.append(column({{4.5, 0, 1.1, 1.3}, {7.2, 0, 0.9, 1.0}, {7.5, 0, 0.3, 0.3}}, 6, kLight, 30));
  Mesh bridge = emissive(box(1.4, 0.3, 0.1, pal::magenta));
  bridge.translate(0, 6.4, 0.98);
  m.append(bridge);
  Mesh half;
  // Lower and upper wing decks, stepped back and up.
  Mesh deck1 = slab({{1.5, -3.0}, {10.0, -2.4}, {10.4, -1.2}, {9.0, 1.2}, {1.5, 2.4}}, 0.9, kBody);
  deck1.translate(0, 0.4, 0);
  Mesh edge1 = slab({{9.0, -2.4}, {10.0, -2.4}, {10.4, -1.2}, {9.0, 1.2}, {8.6, 0.8}}, 1.0, pal::magenta);
  edge1.translate(0, 0.4, 0);
  Mesh deck2 = slab({{1.5, -2.4}, {6.5, -2.0}, {6.8, -0.8}, {5.6, 1.0}, {1.5, 1.8}}, 0.8, kLight);
  deck2.translate(0, 1.4, -0.2);
  half.append(deck1);
  half.append(edge1);
  half.append(deck2);
  // Engine nacelles under the decks, their intakes glowing.
  for (int k = 0; k < 2; ++k) {
    const double x = k == 0 ? 3.4 : 7.0;
    Mesh nacelle = loft({{-3.2, 0, 0.7, 0.7}, {-1.0, 0, 1.0, 1.0}, {1.6, 0, 0.95, 0.95}, {2.0, 0, 0.8, 0.8}}, 8, kDark, 22.5);
    nacelle.translate(x, -0.9, 0);
    Mesh intake = emissive(loft({{1.95, 0, 0.62, 0.62}, {2.05, 0, 0.5, 0.5}}, 8, pal::red, 22.5));
    intake.translate(x, -0.9, 0);
    half.append(nacelle);
    half.append(intake);
  }
  // Turrets on the upper deck.
  for (int k = 0; k < 2; ++k) {
    const double x = k == 0 ? 2.6 : 5.0;
    Mesh t = column({{0, 0, 0.8, 0.7}, {0.6, 0, 0.7, 0.6}, {0.8, 0, 0.4, 0.35}}, 8, kBody, 22.5);
    t.translate(x, 1.8, 0.2);
    for (int s = -1; s <= 1; s += 2) {
      Mesh b = barrel(2.0, 0.12, kLight);
      b.translate(x + 0.25 * s, 2.2, 0.5);
      t.append(b);
    }
    half.append(t);
  }
  // Keel fins below.
  Mesh fin = slab({{0.0, -2.5}, {3.2, -1.6}, {3.2, -1.0}, {0.0, 1.0}}, 0.3, kDark);
  fin.rotateZ(-90 - 70).translate(1.2, -1.2, 0);
  half.append(fin);
  half.withMirror();
  m.append(half);
  std::vector<Lamp> lamps;
  for (int s = -1; s <= 1; s += 2) {
    for (int k = 0; k < 6; ++k) lamps.push_back({{s * (2.2 + 1.25 * k), 0.4, 2.45 - 0.18 * k}, 3.0, pal::magenta, 0.6});
    for (int k = 0; k < 2; ++k) lamps.push_back({{s * (k == 0 ? 3.4 : 7.0), -0.9, 2.1}, 7.0, pal::red, 0.5});
  }
  lamps.push_back({{0, 3.0, 2.85}, 9.0, pal::magenta, 0.7});
  View v;
  v.cx = c.width() / 2.0;
  v.elevation = 14;
  v.pixelsPerUnit = 20.5;
  v.cy = c.height() / 2.0 + 34;
  paintMachine(c, m, v, lamps, {2.0, 3.5});
}

}  // namespace

void addBossArt(ArtBook& book) {
  book[chrName(105)] = {paintFortress, true};
  book[chrName(106)] = {paintBattleship, true};
}

}  // namespace artplay
