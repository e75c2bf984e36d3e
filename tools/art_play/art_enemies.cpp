// The small enemy families (entries 10-25, loops of four) and the three fighter families
// with their turns (50-59, 60-69, 70-79). All are gunmetal machines with one signal colour
// per family, seen from the front as they come at the player.
#include <algorithm>
#include <cmath>

#include "art_play/art_book.h"
#include "art_play/machine.h"

namespace artplay {
namespace {

const Rgb kBody = palette::metal;
const Rgb kDark = palette::metalDark;
const Rgb kLight = palette::metalLight;

// 10-13: a rotor drone, a hub with four blades turning a sixteenth of a turn per frame.
Mesh rotorDrone(double spin) {
  Mesh m = loft({{-0.5, 0, 0.55, 0.55}, {-0.1, 0, 0.85, 0.85}, {0.35, 0, 0.7, 0.7}, {0.6, 0, 0.3, 0.3}}, 8, kBody, 22.5);
  for (int i = 0; i < 4; ++i) {
    Mesh blade = slab({{-0.22, 0.0}, {0.22, 0.0}, {0.12, 0.3}, {-0.12, 0.3}}, 1.9, kLight);
    // Blade lies in the picture plane: long along y, rotated about the nose axis.
    blade.scale(1, 1, 0.6).translate(0, 0, -0.1);
    Mesh arm = box(0.3, 2.1, 0.24, kBody);
    arm.translate(0, 1.35, 0);
    Mesh tip = box(0.42, 0.45, 0.3, palette::red);
    tip.translate(0, 2.3, 0);
    arm.append(tip);
    arm.rotateZ(spin + 90.0 * i);
    m.append(arm);
  }
  Mesh eye = emissive(loft({{0.55, 0, 0.28, 0.28}, {0.7, 0, 0.16, 0.16}}, 8, palette::red));
  m.append(eye);
  return m;
}

// 14-17: a dart with forward-swept, drooping blades and a tall fin; it rocks from side to
// side over the loop (0, right, 0, left), so the fourth frame leads back into the first.
Mesh dart() {
  Mesh m = loft({{-1.2, 0, 0.3, 0.3}, {-0.4, 0, 0.55, 0.5}, {0.6, 0, 0.42, 0.4}, {1.6, 0, 0.05, 0.05}}, 6, kBody, 30);
  Mesh wing = slab({{0.3, -0.9}, {2.2, -0.1}, {2.3, 0.6}, {0.3, 0.2}}, 0.18, kLight);
  Mesh tip = slab({{1.85, -0.25}, {2.2, -0.1}, {2.3, 0.6}, {1.9, 0.45}}, 0.22, palette::magenta);
  Mesh half;
  half.append(wing);
  half.append(tip);
  half.rotateZ(14);
  half.withMirror();
  m.append(half);
  Mesh fin = slab({{0.2, -1.2}, {1.3, -1.3}, {1.3, -0.9}, {0.2, 0.2}}, 0.14, kDark);
  fin.rotateZ(-90).translate(0, 0.25, 0);
  Mesh finTip = slab({{1.0, -1.28}, {1.3, -1.3}, {1.3, -0.9}, {1.0, -0.75}}, 0.18, palette::magenta);
  finTip.rotateZ(-90).translate(0, 0.25, 0);
  m.append(fin);
  m.append(finTip);
  m.append(emissive(loft({{1.0, 0.28, 0.16, 0.1}, {1.3, 0.22, 0.1, 0.06}}, 6, palette::magenta)));
  return m;
}

// 18-21: a mine, an armoured sphere with four spikes and a yellow band, rolling.
Mesh mine(double turn) {
  std::vector<Station> s;
  for (int i = 0; i <= 6; ++i) {
    const double a = -1.5708 + 3.14159 * i / 6;
    s.push_back({std::sin(a) * 1.1, 0, std::cos(a) * 1.1 + 0.02, std::cos(a) * 1.1 + 0.02});
  }
  Mesh m = loft(s, 8, kBody, turn);
  Mesh band = loft({{-0.18, 0, 1.16, 1.16}, {0.18, 0, 1.16, 1.16}}, 8, palette::yellow, turn);
  for (Face& f : band.faces) f.emissive = false;
  m.append(band);
  for (int i = 0; i < 4; ++i) {
    Mesh spike = loft({{0.9, 0, 0.26, 0.26}, {1.75, 0, 0.03, 0.03}}, 5, kLight);
    spike.rotateX(90).rotateZ(turn + 45 + 90.0 * i);  // out from the equator
    m.append(spike);
  }
  m.append(emissive(loft({{1.05, 0, 0.34, 0.34}, {1.2, 0, 0.2, 0.2}}, 8, palette::yellow)));
  return m;
}

// 22-25: a pod inside a ring that spins about the pod's long axis.
Mesh ringPod(double spin) {
  Mesh m = loft({{-1.3, 0, 0.2, 0.2}, {-0.8, 0, 0.55, 0.55}, {0.5, 0, 0.6, 0.6}, {1.2, 0, 0.25, 0.25}}, 8, kBody, 22.5);
  for (int i = 0; i < 3; ++i) {
    Mesh spoke = box(0.22, 1.5, 0.3, kDark);
    spoke.translate(0, 1.1, 0).rotateZ(spin + 120.0 * i);
    m.append(spoke);
    Mesh node = box(0.55, 0.55, 0.55, palette::green);
    node.translate(0, 1.95, 0).rotateZ(spin + 120.0 * i);
    m.append(node);
  }
  m.append(emissive(loft({{1.15, 0, 0.24, 0.24}, {1.3, 0, 0.12, 0.12}}, 8, palette::green)));
  return m;
}

// One frame of a small enemy: the model in its pose and its lamps.
struct SmallPose {
  Mesh mesh;
  View view;
  std::vector<Lamp> lamps;
};

SmallPose smallPose(int group, int i, int w, int h) {
  SmallPose p;
  p.view.elevation = 12;
  p.view.cx = w / 2.0;
  p.view.cy = h / 2.0;
  switch (group) {
    case 0:
      p.mesh = rotorDrone(22.5 * i);
      break;
    case 1: {
      static const double rock[4] = {0, 14, 0, -14};
      p.mesh = dart();
      p.view.roll = rock[i];
      p.view.elevation = 30;
      p.lamps.push_back({{0, 0, -1.25}, 2.0 + (i % 2), palette::magenta, 0.8});
      break;
    }
    case 2:
      p.mesh = mine(22.5 * i);
      break;
    default:
      p.mesh = ringPod(30.0 * i);
      p.view.elevation = 25;
      break;
  }
  return p;
}

void paintSmall(Canvas& c, int group, int i) {
  double scale = 1e9;
  for (int k = 0; k < 4; ++k) {
    const SmallPose q = smallPose(group, k, c.width(), c.height());
    scale = std::min(scale, fitScale(q.mesh, {q.view}, c.width(), c.height(), 2.0));
  }
  SmallPose p = smallPose(group, i, c.width(), c.height());
  p.view.pixelsPerUnit = scale;
  paintMachine(c, p.mesh, p.view, p.lamps, {1.0, 1.8});
}

// The fighters. Each family is one model; its frames are poses of that model.
struct Fighter {
  Mesh model;
  Rgb signal;
  std::vector<Vec3> engines;  // exhaust points at the back
  std::vector<Vec3> eyes;     // sensor lamps at the front
};

Fighter lancer() {  // 50-59: a needle interceptor with long swept blades, red
  Fighter f;
  f.signal = palette::red;
  Mesh m = loft({{-2.2, 0, 0.35, 0.3}, {-1.3, 0, 0.55, 0.45}, {0.6, 0, 0.45, 0.38}, {2.0, 0, 0.16, 0.14}, {2.9, 0, 0.02, 0.02}},
                6, kBody, 30);
  Mesh wing = slab({{0.35, -2.0}, {2.9, -2.3}, {2.7, -1.8}, {0.35, 0.5}}, 0.14, kLight);
  Mesh tip = slab({{2.4, -2.25}, {2.9, -2.3}, {2.72, -1.82}, {2.4, -1.6}}, 0.18, palette::red);
  Mesh canard = slab({{0.3, 1.0}, {1.0, 0.8}, {0.95, 1.05}, {0.3, 1.5}}, 0.1, kDark);
  Mesh fin = slab({{0.1, -2.2}, {1.0, -2.4}, {0.95, -2.05}, {0.1, -1.2}}, 0.1, kDark);
  fin.rotateZ(-90 + 25).translate(0.25, 0.25, 0);
  Mesh half;
  half.append(wing);
  half.append(tip);
  half.append(canard);
  half.append(fin);
  half.withMirror();
  m.append(half);
  m.append(emissive(loft({{1.2, 0.3, 0.18, 0.1}, {1.8, 0.2, 0.08, 0.05}}, 6, palette::red)));
  f.model = m;
  f.engines = {{0, 0, -2.3}};
  f.eyes = {{0.0, 0.0, 2.9}};
  return f;
}

Fighter manta() {  // 60-69: a flat heavy wing with a raised spine, magenta
  Fighter f;
  f.signal = palette::magenta;
  Mesh m = slab({{-3.0, -1.6}, {-1.0, -1.2}, {1.0, -1.2}, {3.0, -1.6}, {2.6, -0.9}, {0.6, 1.7}, {-0.6, 1.7}, {-2.6, -0.9}},
                0.34, kBody);
  m.append(loft({{-1.5, 0.18, 0.35, 0.25}, {0.0, 0.3, 0.55, 0.35}, {1.3, 0.2, 0.25, 0.16}, {1.9, 0.1, 0.04, 0.04}}, 6, kLight, 30));
  Mesh edge = slab({{2.0, -1.5}, {3.0, -1.6}, {2.6, -0.9}, {1.9, -0.7}}, 0.4, palette::magenta);
  Mesh pod = loft({{-1.6, 0, 0.26, 0.22}, {0.6, 0, 0.3, 0.24}, {1.0, 0, 0.12, 0.1}}, 6, kDark, 30);
  pod.translate(1.25, -0.22, 0);
  Mesh half;
  half.append(edge);
  half.append(pod);
  half.withMirror();
  m.append(half);
  m.append(emissive(loft({{0.9, 0.44, 0.2, 0.08}, {1.3, 0.36, 0.1, 0.04}}, 6, palette::magenta)));
  f.model = m;
  f.engines = {{1.25, -0.22, -1.7}, {-1.25, -0.22, -1.7}};
  f.eyes = {{1.25, -0.22, 1.0}, {-1.25, -0.22, 1.0}};
  return f;
}

Fighter hornet() {  // 70-79: a twin-boom gunship with a yellow nose and tailplane
  Fighter f;
  f.signal = palette::yellow;
  Mesh m = loft({{-1.0, 0, 0.4, 0.4}, {0.2, 0.05, 0.62, 0.55}, {1.4, 0, 0.42, 0.38}, {2.0, -0.05, 0.1, 0.1}}, 8, kBody, 22.5);
  Mesh boom = loft({{-2.6, 0, 0.18, 0.18}, {-0.5, 0, 0.3, 0.3}, {1.2, 0, 0.3, 0.3}, {1.7, 0, 0.12, 0.12}}, 6, kDark, 30);
  boom.translate(1.6, 0, 0);
  Mesh wing = slab({{0.3, -0.6}, {2.7, -0.7}, {2.7, 0.2}, {0.3, 0.5}}, 0.16, kLight);
  Mesh tipBar = slab({{2.2, -0.68}, {2.7, -0.7}, {2.7, 0.2}, {2.2, 0.24}}, 0.2, palette::yellow);
  Mesh fin = slab({{0.0, -2.6}, {0.9, -2.7}, {0.9, -2.2}, {0.0, -1.8}}, 0.1, kLight);
  fin.rotateZ(-90).translate(1.6, 0.15, 0);
  Mesh half;
  half.append(boom);
  half.append(wing);
  half.append(tipBar);
  half.append(fin);
  half.withMirror();
  m.append(half);
  Mesh tailplane = slab({{-1.8, -2.75}, {1.8, -2.75}, {1.8, -2.3}, {-1.8, -2.3}}, 0.12, palette::yellow);
  tailplane.translate(0, 0.05, 0);
  m.append(tailplane);
  m.append(emissive(loft({{1.55, 0.2, 0.3, 0.16}, {1.9, 0.1, 0.14, 0.07}}, 6, palette::yellow)));
  f.model = m;
  f.engines = {{1.6, 0, -2.65}, {-1.6, 0, -2.65}, {0, 0, -1.05}};
  f.eyes = {{0, 0.1, 2.0}};
  return f;
}

// Frame j of a fighter decade: 0-1 coming in (front, lamps pulsing), 2-3 flying away
// (exhaust pulsing), 4 and 5 half-way through a turn to either side, 6-9 a barrel roll
// whose fourth frame leads back into the first.
View fighterView(const Canvas& c, int j) {
  View v;
  v.cx = c.width() / 2.0;
  v.cy = c.height() / 2.0;
  v.elevation = 16;
  switch (j) {
    case 0:
    case 1:
      break;
    case 2:
    case 3:
      v.fromBehind = true;
      v.elevation = 22;
      break;
    case 4:
    case 5:
      v.yaw = j == 4 ? -55 : 55;
      v.roll = j == 4 ? -35 : 35;
      v.elevation = 20;
      break;
    default:
      v.roll = 90.0 * (j - 6);
      v.yaw = 20;
      v.pitch = -6;
      break;
  }
  return v;
}

void paintFighter(Canvas& c, const Fighter& f, int j) {
  std::vector<View> all;
  for (int k = 0; k < 10; ++k) all.push_back(fighterView(c, k));
  View v = fighterView(c, j);
  v.pixelsPerUnit = fitScale(f.model, all, c.width(), c.height(), 2.5);
  std::vector<Lamp> lamps;
  const bool pulse = j % 2 == 0;
  if (j == 2 || j == 3) {
    for (const Vec3& e : f.engines) lamps.push_back({e, pulse ? 3.2 : 2.4, palette::fireOrange, pulse ? 0.9 : 0.55});
  } else if (j < 2) {
    for (const Vec3& e : f.eyes) lamps.push_back({e, pulse ? 2.6 : 1.9, f.signal, pulse ? 0.9 : 0.5});
  } else {
    for (const Vec3& e : f.eyes) lamps.push_back({e, 2.0, f.signal, 0.6});
  }
  paintMachine(c, f.model, v, lamps, {1.2, 2.2});
}

}  // namespace

void addEnemyArt(ArtBook& book) {
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 4; ++i)
      book[chrName(10 + 4 * g + i)] = {[g, i](Canvas& c) { paintSmall(c, g, i); }, true};
  static const Fighter fighters[3] = {lancer(), manta(), hornet()};
  for (int d = 0; d < 3; ++d)
    for (int j = 0; j < 10; ++j)
      book[chrName(50 + 10 * d + j)] = {[d, j](Canvas& c) { paintFighter(c, fighters[d], j); }, true};
}

}  // namespace artplay
