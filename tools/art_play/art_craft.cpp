// The two player craft, each in five banking poses of two frames (engine glow pulsing).
// Both are seen from behind and a little above, as the chase camera sees them.
#include "art_play/art_book.h"
#include "art_play/machine.h"

namespace artplay {
namespace {

// An upright fin: `profile` is (height, z) counter-clockwise, stood up on the x = 0 plane.
Mesh fin(const std::vector<std::pair<double, double>>& profile, double thickness, Rgb colour) {
  Mesh m = slab(profile, thickness, colour);
  // A slab lies flat with its thickness along y; the quarter turn stands it up, so the thickness
  // runs along x.
  m.rotateZ(-90);
  return m;
}

const Rgb kCanopy = hex(0x1c5a7a);
const Rgb kGunmetal = palette::metalDark;

Mesh tovaliModel() {
  // Stations run from tail to nose as z, centre height, half-width and half-height. The 22.5 is
  // half of one 45 degree side of the octagon.
  Mesh m = loft({{-2.7, 0, 0.34, 0.30},
                 {-1.9, 0.02, 0.46, 0.38},
                 {-0.2, 0.05, 0.44, 0.40},
                 {1.3, 0.0, 0.30, 0.30},
                 {2.5, -0.05, 0.12, 0.13},
                 {3.2, -0.08, 0.02, 0.02}},
                8, palette::white, 22.5);
  // The canopy starts buried: at z = -0.4 its top is at 0.34, inside the hull, and by z = 0.2 it
  // reaches 0.56 and stands clear.
  m.append(loft({{-0.4, 0.30, 0.05, 0.04}, {0.2, 0.36, 0.22, 0.2}, {1.1, 0.30, 0.18, 0.16}, {1.8, 0.22, 0.02, 0.02}}, 6,
                kCanopy));
  // The root at x = 0.3 lies inside the hull, whose half-width is about 0.34 or more along it, so
  // no gap opens at the joint.
  Mesh wing = slab({{0.3, -2.0}, {2.85, -2.15}, {2.65, -1.6}, {0.3, 0.9}}, 0.14, palette::white);
  wing.translate(0, -0.05, 0);
  // Thicker than the wing, 0.17 against 0.14, so the colour stands proud where the two overlap. It
  // needs the wing's own offset to stay aligned.
  Mesh tip = slab({{2.35, -2.12}, {2.85, -2.15}, {2.68, -1.66}, {2.3, -1.2}}, 0.17, palette::cyan);
  tip.translate(0, -0.05, 0);
  Mesh stripe = slab({{0.9, -1.3}, {1.9, -1.4}, {1.85, -1.15}, {0.9, -0.5}}, 0.16, palette::cyan);
  stripe.translate(0, -0.05, 0);
  wing.append(tip);
  wing.append(stripe);
  Mesh tail = slab({{0.35, -2.8}, {1.25, -2.85}, {1.1, -2.45}, {0.35, -1.9}}, 0.1, palette::white);
  Mesh f = fin({{0.1, -2.75}, {1.45, -3.0}, {1.4, -2.6}, {0.1, -1.5}}, 0.12, palette::metalLight);
  // Lean first, then move: the other order would swing the fin about the craft's centre line
  // instead of its own foot. The coloured tip must repeat both steps exactly.
  f.rotateZ(16).translate(0.32, 0.2, 0);
  Mesh finTip = fin({{1.1, -2.95}, {1.45, -3.0}, {1.4, -2.6}, {1.1, -2.45}}, 0.15, palette::cyan);
  finTip.rotateZ(16).translate(0.32, 0.2, 0);
  Mesh nozzle = loft({{-2.95, 0, 0.2, 0.2}, {-2.5, 0, 0.26, 0.26}}, 8, kGunmetal);
  nozzle.translate(0.22, -0.02, 0);
  // Only parts of the +x side go in here, because withMirror adds their counterparts. The hull
  // stays out, or it would be doubled.
  Mesh half;
  half.append(wing);
  half.append(tail);
  half.append(f);
  half.append(finTip);
  half.append(nozzle);
  half.withMirror();
  m.append(half);
  return m;
}

Mesh sunekaModel() {
  Mesh m = loft({{-2.5, 0, 0.55, 0.42},
                 {-1.6, 0.04, 0.66, 0.5},
                 {0.2, 0.08, 0.6, 0.5},
                 {1.4, 0.02, 0.42, 0.36},
                 {2.4, -0.04, 0.16, 0.16},
                 {2.9, -0.06, 0.03, 0.03}},
                8, palette::white, 22.5);
  m.append(loft({{0.0, 0.42, 0.05, 0.04}, {0.5, 0.5, 0.28, 0.22}, {1.3, 0.44, 0.22, 0.18}, {1.9, 0.3, 0.02, 0.02}}, 6,
                kCanopy));
  Mesh wing = slab({{0.5, -2.1}, {2.5, -2.1}, {2.4, -1.7}, {0.5, 0.3}}, 0.18, palette::white);
  Mesh band = slab({{1.7, -2.12}, {2.5, -2.12}, {2.42, -1.72}, {1.7, -1.1}}, 0.21, palette::orange);
  Mesh canard = slab({{0.45, 1.0}, {1.35, 0.95}, {1.3, 1.2}, {0.45, 1.75}}, 0.12, palette::orange);
  canard.translate(0, 0.1, 0);
  Mesh intake = box(0.5, 0.5, 1.6, palette::metalLight);
  intake.translate(0.72, -0.12, -0.6);
  Mesh nozzle = loft({{-2.85, 0, 0.26, 0.26}, {-2.3, 0, 0.32, 0.32}}, 8, kGunmetal);
  nozzle.translate(0.36, -0.04, 0);
  Mesh half;
  half.append(wing);
  half.append(band);
  half.append(canard);
  half.append(intake);
  half.append(nozzle);
  half.withMirror();
  m.append(half);
  // This craft has a single fin on the centre line, so it joins the model after the mirroring.
  Mesh f = fin({{0.2, -2.6}, {1.55, -2.95}, {1.5, -2.45}, {0.2, -1.2}}, 0.14, palette::metalLight);
  f.translate(0, 0.35, 0);
  Mesh finBand = fin({{1.15, -2.85}, {1.55, -2.95}, {1.5, -2.45}, {1.15, -2.2}}, 0.17, palette::orange);
  finBand.translate(0, 0.35, 0);
  m.append(f);
  m.append(finBand);
  return m;
}

// Indexed by pose together with kYaw; pose 2 is level and the others mirror each other around it.
constexpr double kRoll[5] = {-42, -20, 0, 20, 42};
constexpr double kYaw[5] = {-10, -5, 0, 5, 10};

// Leaves pixelsPerUnit for the caller to set, since the scale depends on all the poses.
View craftView(const Canvas& c, int pose, bool suneka) {
  View v;
  v.fromBehind = true;
  v.roll = kRoll[pose];
  v.yaw = kYaw[pose];
  v.elevation = suneka ? 34 : 27;
  v.cx = c.width() / 2.0;
  v.cy = c.height() / 2.0;
  return v;
}

void paintCraft(Canvas& c, const Mesh& model, int pose, int frame, bool suneka) {
  View v = craftView(c, pose, suneka);
  std::vector<View> poses;
  for (int p = 0; p < 5; ++p) poses.push_back(craftView(c, p, suneka));
  // Fitting all five poses at once gives each picture of a craft the same scale, so it does not
  // change size as it banks.
  v.pixelsPerUnit = fitScale(model, poses, c.width(), c.height(), 3.0);
  const Rgb flame = suneka ? palette::orange : palette::cyan;
  const double strength = frame == 0 ? 0.95 : 0.55;
  const double r = frame == 0 ? 3.3 : 2.6;
  // These follow the nozzles in the models: same x, and z 0.05 behind the rear rim (-2.95 and
  // -2.85). Move them together.
  const double nx = suneka ? 0.36 : 0.22, nz = suneka ? -2.9 : -3.0;
  std::vector<Lamp> lamps = {{{nx, -0.03, nz}, r, flame, strength}, {{-nx, -0.03, nz}, r, flame, strength}};
  paintMachine(c, model, v, lamps);
}

}  // namespace

void addCraftArt(ArtBook& book) {
  // The stored painters run after this function returns and use the models without capturing them,
  // so the models must be static.
  static const Mesh tovali = tovaliModel();
  static const Mesh suneka = sunekaModel();
  for (int k = 0; k < 10; ++k) {
    // Frames of a pose are neighbours: k = 7 gives pose 3, frame 1, a roll of 20 with the dimmer
    // glow.
    book["chr tovali " + std::to_string(k)] = {[k](Canvas& c) { paintCraft(c, tovali, k / 2, k % 2, false); }, true};
    book["chr suneka " + std::to_string(200 + k)] = {[k](Canvas& c) { paintCraft(c, suneka, k / 2, k % 2, true); }, true};
  }
}

}  // namespace artplay
