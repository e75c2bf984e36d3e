#pragma once
// The layers a sky is painted from, in the order a recipe usually lays them: the sky's
// gradient, the sun, stars, clouds, the ground or the sea below the horizon, then
// silhouettes (hills, skylines) standing on the horizon, nearest last.
#include <cstdint>
#include <functional>
#include <vector>

#include "sky/sky_canvas.h"

namespace sky {

// An elevation (degrees) at each azimuth: the horizon, the top of a range of hills.
using Profile = std::function<double(double azimuth)>;
Profile level(double elevation);

// A colour ramp: stops in increasing order of `at`, eased between them.
struct Stop {
  double at;
  Rgb colour;
};
Rgb sampleStops(const std::vector<Stop>& stops, double at);

// Above the horizon: the colour by degrees above it.
void paintSky(SkyCanvas& canvas, const std::vector<Stop>& byHeight, const Profile& horizon);

// Below the horizon: the colour by degrees below it, broken by faint large patches (fields,
// drifts, plating) that shrink towards the horizon as the ground would.
struct GroundLook {
  std::vector<Stop> byDepth;
  Rgb patch{};               // the colour the patches lean to
  double patchAmount = 0;    // 0: a plain ramp
  int patchPeriod = 12;      // patches across the texture's width
  std::uint32_t layer = 1;
};
void paintGround(SkyCanvas& canvas, const GroundLook& look, const Profile& horizon);

// Water below the horizon: a ramp by depth, long wave streaks and the sun's glitter path.
struct SeaLook {
  std::vector<Stop> byDepth;
  Rgb crest{};               // light on the waves
  double waveAmount = 0.1;
  Rgb glitter{};             // the sun's path on the water
  double glitterAzimuth = 0, glitterWidth = 6, glitterAmount = 0;
  double whitecaps = 0;      // share of crests broken white (storms)
  std::uint32_t layer = 3;
};
void paintSea(SkyCanvas& canvas, const SeaLook& look, const Profile& horizon);

struct Sun {
  double azimuth = 0, elevation = 20;
  double radius = 1.6;   // the disc, degrees
  Rgb disc{1, 1, 1};
  Rgb glow{1, 1, 1};     // the tight glow around the disc
  double glowRadius = 4, glowAmount = 0.6;
  Rgb halo{1, 1, 1};     // the wide brightening of the sky around it
  double haloRadius = 30, haloAmount = 0.25;
};
// Light added above the horizon (a sun partly set is cut by it).
void addSun(SkyCanvas& canvas, const Sun& sun, const Profile& horizon);

struct Stars {
  double density = 0.004;      // share of texels holding a star
  double brightness = 1.0;
  double fadeLow = 4, fadeHigh = 20;  // degrees above the horizon where they fade in
  std::uint32_t layer = 7;
};
void addStars(SkyCanvas& canvas, const Stars& stars, const Profile& horizon);

struct CloudLayer {
  double low = 2, high = 40;   // degrees above the horizon
  int period = 6;              // cloud cells across the texture's width
  double squash = 1.0;         // vertical scale of the cells: above 1, flatter clouds
  double coverage = 0.4, softness = 0.12;
  int octaves = 5;
  double falloff = 0.5;
  Rgb lit{1, 1, 1}, shade{0.7, 0.75, 0.85};
  double alpha = 1.0;
  double horizonFade = 3;      // degrees over which clouds melt into the haze
  std::uint32_t layer = 11;
  double relief = 6;           // how strongly tops are lit and undersides shaded
  // A warm rim on the sun's side.
  double sunAzimuth = 0, sunElevation = 20, rimRadius = 25, rimAmount = 0;
  Rgb rim{1, 0.9, 0.7};
};
void addClouds(SkyCanvas& canvas, const CloudLayer& clouds, const Profile& horizon);

// A silhouette between two profiles (its top and its foot), antialiased, coloured by
// `shade` at each texel (azimuth, elevation, and the top's elevation there).
using Shade = std::function<Rgb(double azimuth, double elevation, double top)>;
void addSilhouette(SkyCanvas& canvas, const Profile& top, const Profile& foot, const Shade& shade,
                   double alpha = 1.0);

// A range of hills or mountains: the profile of fractal (smooth) or ridged (peaked) noise.
Profile hills(double base, double height, int period, int octaves, std::uint32_t layer);
Profile peaks(double base, double height, int period, int octaves, std::uint32_t layer);

// A soft glow band along the horizon, added (city light, lava, the atmosphere's limb).
void addHorizonGlow(SkyCanvas& canvas, const Profile& horizon, Rgb colour, double amount, double above,
                    double below);

}  // namespace sky
