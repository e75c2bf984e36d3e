#pragma once
// The larger features some skies are built around: skylines, smoke, lightning, rain,
// aurora, nebulae, and a sea of clouds below the horizon.
#include <cstdint>
#include <vector>

#include "sky/sky_paint.h"

namespace sky {

// A skyline across the texture's half turn: buildings side by side, each its azimuth span
// and top (degrees above `base`), taller around a few centres.
struct Building {
  double left = 0, right = 0, top = 0;
  int roof = 0;  // 0 flat, 1 a mast, 2 a narrower upper block, 3 a spire
  std::uint32_t id = 0;
};
struct SkylineStyle {
  double base = 0;                       // the elevation the buildings stand on
  double minWidth = 0.6, maxWidth = 2.2;  // degrees
  double minHeight = 0.8, maxHeight = 6;  // degrees
  double gapChance = 0.15;
  std::vector<double> centres;           // azimuths where the towers cluster
  double centreWidth = 25;
  double broken = 0;                     // 0..1: ruined tops and missing blocks
  std::uint32_t layer = 1;
};
std::vector<Building> makeSkyline(const SkylineStyle& style);
const Building* buildingAt(const std::vector<Building>& skyline, double azimuth);
// The top of the skyline at an azimuth (the base where no building stands).
double skylineTop(const std::vector<Building>& skyline, const SkylineStyle& style, double azimuth);
// Whether a lit window shows at a point of a building: a grid of cells `cellW` x `cellH`
// degrees, `share` of them lit.
bool litWindow(const Building& b, double azimuth, double elevation, double share, double cellW, double cellH);

// A smoke plume rising from (azimuth, elevation), drifting sideways as it rises.
struct Plume {
  double azimuth = 0, elevation = 0;
  double height = 12, width = 0.6, spread = 0.35, drift = 0.5;  // degrees, spread per degree risen
  Rgb colour{0.3, 0.3, 0.3};
  double alpha = 0.8;
  std::uint32_t layer = 1;
};
void addPlume(SkyCanvas& canvas, const Plume& plume);

// A lightning bolt from a cloud base down to the horizon, with a branch or two, and the
// glow it throws on the clouds around it.
struct Bolt {
  double azimuth = 0, top = 20, bottom = 2;
  Rgb colour{0.85, 0.9, 1.0};
  double width = 0.12, glowRadius = 10, glowAmount = 0.35;
  std::uint32_t layer = 1;
};
void addBolt(SkyCanvas& canvas, const Bolt& bolt);

// Slanting rain streaks between two elevations.
void addRain(SkyCanvas& canvas, Rgb colour, double amount, double low, double high, std::uint32_t layer);

// Curtains of aurora above the horizon, added as light.
struct Aurora {
  double base = 10, wave = 4, rise = 9;  // degrees: the curtain's foot, its sway, its fade upwards
  Rgb foot{0.3, 1.0, 0.6}, crown{0.6, 0.3, 1.0};
  double amount = 0.8;
  int period = 3;  // curtains across the texture's width
  std::uint32_t layer = 1;
};
void addAurora(SkyCanvas& canvas, const Aurora& aurora, const Profile& horizon);

// Glowing gas over the whole sphere, added as light; `dust` darkens lanes through it.
struct NebulaLayer {
  Rgb colour;
  double amount = 0.5;
  int period = 4;
  double threshold = 0.45;
  std::uint32_t layer = 1;
};
void addNebula(SkyCanvas& canvas, const std::vector<NebulaLayer>& layers, double dust, std::uint32_t dustLayer);

// Below the horizon: the tops of a cloud deck seen from above, lit from the sun's side.
struct CloudSea {
  Rgb lit{1, 1, 1}, shadow{0.65, 0.72, 0.85}, haze{0.8, 0.88, 1.0};
  double hazeDepth = 3;  // degrees below the horizon where the haze has mostly cleared
  int period = 9;
  std::uint32_t layer = 1;
};
void paintCloudSea(SkyCanvas& canvas, const CloudSea& sea, const Profile& horizon);

}  // namespace sky
