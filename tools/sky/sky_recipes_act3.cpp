// The skies of stages 13 to 18: enemy base, ruined city, storm sea, high atmosphere,
// orbital approach, the core.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sky/noise.h"
#include "sky/sky_features.h"
#include "sky/sky_paint.h"
#include "sky/sky_recipes.h"
#include "toolkit/random.h"

namespace sky {

using toolkit::colour::hex;

namespace {

// A horizon that bows down away from the middle of the view, as a planet's does seen from
// high up: `drop` degrees lower a quarter turn to either side.
Profile curvedHorizon(double middle, double drop) {
  return [=](double az) { return middle - drop * (1 - std::cos(2 * az * std::numbers::pi / 180)) / 2; };
}

}  // namespace

// Stage 13: a dark teal night over the base; aurora above a horizon of metal structures.
void paintEnemyBase(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0x1a4a50)}, {3, hex(0x0e3038)}, {12, hex(0x08202a)}, {35, hex(0x04141c)}, {88, hex(0x020a10)}},
           horizon);
  addStars(c, {.density = 0.005, .brightness = 0.8, .fadeLow = 4, .fadeHigh = 18, .layer = 191}, horizon);
  addAurora(c, {.base = 9, .wave = 4, .rise = 8, .foot = hex(0x40ff9a), .crown = hex(0x9a50ff), .amount = 0.75,
                .period = 3, .layer = 193},
            horizon);
  addAurora(c, {.base = 15, .wave = 6, .rise = 12, .foot = hex(0x30e0c0), .crown = hex(0x5a40c0), .amount = 0.4,
                .period = 2, .layer = 195},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x2a4a50)}, {2, hex(0x1e3238)}, {10, hex(0x1a2a30)}, {25, hex(0x18262c)}},
                  .patch = hex(0x2a3c44), .patchAmount = 0.4, .patchPeriod = 24, .layer = 197},
              horizon);
  const SkylineStyle style{.base = kHorizon - 0.8, .minWidth = 1.5, .maxWidth = 5, .minHeight = 0.5, .maxHeight = 4.5,
                           .gapChance = 0.05, .centres = {-40, 30}, .centreWidth = 30, .layer = 199};
  const std::vector<Building> blocks = makeSkyline(style);
  const Profile top = [&](double az) {
    double t = skylineTop(blocks, style, az);
    // Domes and masts among the blocks.
    for (double at : {-62.0, -8.0, 47.0}) {
      const double d = azimuthDelta(az, at) / 3.0;
      if (std::fabs(d) < 1) t = std::max(t, style.base + 2.6 * std::sqrt(1 - d * d));
    }
    for (double at : {-30.0, 18.0, 70.0}) {
      if (std::fabs(azimuthDelta(az, at)) < 0.08) t = std::max(t, style.base + 7);
    }
    return t;
  };
  addSilhouette(c, top, level(kHorizon - 1.2), [&](double az, double e, double t) {
    // Metal catches the aurora along its upper edges; lamps line the roofs.
    if (t - e < 0.1) {
      const double lamp = toolkit::hash01(static_cast<std::uint32_t>((az + 90) * 4) * 613u + 201u);
      if (lamp < 0.25) return lamp < 0.08 ? hex(0xff4848) : hex(0x60f0ff);
    }
    const Rgb metal = lerp(hex(0x0e1a20), hex(0x2a4a50), smoothstep(t - 0.5, t, e) * 0.8);
    const Building* b = buildingAt(blocks, az);
    if (b != nullptr && litWindow(*b, az, e, 0.08, 0.5, 0.45)) return hex(0x60d0e0);
    return metal;
  });
}

// Stage 14: a dusty dawn behind the broken towers of a ruined city.
void paintRuinedCity(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xf0c890)}, {3, hex(0xdca888)}, {10, hex(0xb09094)}, {28, hex(0x7a7c96)}, {88, hex(0x4a5478)}},
           horizon);
  addSun(c, {.azimuth = -16, .elevation = 3.5, .radius = 2.2, .disc = hex(0xfff0c8), .glow = hex(0xffd8a0),
             .glowRadius = 4, .glowAmount = 0.45, .halo = hex(0xffc890), .haloRadius = 25, .haloAmount = 0.3},
         horizon);
  addClouds(c, {.low = 3, .high = 30, .period = 4, .squash = 5, .coverage = 0.3, .softness = 0.2,
                .lit = hex(0xe8b898), .shade = hex(0x8a7480), .alpha = 0.6, .horizonFade = 5, .layer = 211},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0xb49a84)}, {2, hex(0x8a7a6a)}, {10, hex(0x6e6258)}, {25, hex(0x665a52)}},
                  .patch = hex(0x4e4640), .patchAmount = 0.45, .patchPeriod = 16, .layer = 213},
              horizon);
  const SkylineStyle style{.base = kHorizon - 1, .minWidth = 0.8, .maxWidth = 2.6, .minHeight = 0.4, .maxHeight = 7.5,
                           .gapChance = 0.3, .centres = {0, -60, 55}, .centreWidth = 18, .broken = 0.8, .layer = 215};
  const std::vector<Building> ruins = makeSkyline(style);
  for (double at : {-34.0, 12.0, 48.0}) {
    addPlume(c, {.azimuth = at, .elevation = kHorizon + 1, .height = 20, .width = 0.8, .spread = 0.35, .drift = -0.3,
                 .colour = hex(0x6a5a58), .alpha = 0.6, .layer = 217u + static_cast<std::uint32_t>(at + 100)});
  }
  addSilhouette(c, [&](double az) { return skylineTop(ruins, style, az); }, level(kHorizon - 1.5),
                [&](double az, double e, double) {
                  const Building* b = buildingAt(ruins, az);
                  // Empty window holes show the dawn through the shells.
                  if (b != nullptr && litWindow(*b, az, e, 0.22, 0.34, 0.42)) return hex(0xa08478);
                  return hex(0x3a302e);
                });
}

// Stage 15: a storm over the sea; lightning lights the clouds, whitecaps on black water.
void paintStormSea(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0x4a5664)}, {3, hex(0x2e3844)}, {12, hex(0x1c242e)}, {35, hex(0x12181e)}, {88, hex(0x0c1014)}},
           horizon);
  addClouds(c, {.low = 2, .high = 75, .period = 5, .squash = 2.2, .coverage = 0.85, .softness = 0.2, .octaves = 6,
                .lit = hex(0x4a5668), .shade = hex(0x10141a), .alpha = 0.95, .horizonFade = 5, .layer = 221,
                .relief = 4},
            horizon);
  addBolt(c, {.azimuth = -24, .top = 18, .bottom = kHorizon - 0.2, .colour = hex(0xd8e4ff), .width = 0.1,
              .glowRadius = 9, .glowAmount = 0.35, .layer = 223});
  addBolt(c, {.azimuth = 38, .top = 14, .bottom = kHorizon - 0.2, .colour = hex(0xc8d8ff), .width = 0.08,
              .glowRadius = 7, .glowAmount = 0.25, .layer = 225});
  addRain(c, hex(0x6a7888), 0.3, kHorizon - 10, 40, 227);
  paintSea(c, {.byDepth = {{0, hex(0x3a4652)}, {1.5, hex(0x1e2a34)}, {8, hex(0x142028)}, {25, hex(0x101a22)}},
               .crest = hex(0xa8b8c8), .waveAmount = 0.5, .glitter = hex(0xb0c0e0), .glitterAzimuth = -24,
               .glitterWidth = 3, .glitterAmount = 0.25, .whitecaps = 0.1, .layer = 229},
           horizon);
  addRain(c, hex(0x5a6878), 0.18, kHorizon - 14, kHorizon + 2, 231);
}

// Stage 16: the top of the atmosphere; the sky darkens to black above a bowed horizon,
// the first stars out, the cloud-covered world far below.
void paintHighAtmosphere(SkyCanvas& c) {
  const Profile horizon = curvedHorizon(kHorizon + 1, 7);
  paintSky(c, {{0, hex(0x9ac8ff)}, {0.8, hex(0x4a8ae8)}, {3, hex(0x1e4aa8)}, {10, hex(0x0c2060)}, {25, hex(0x040c2a)},
               {88, hex(0x010208)}},
           horizon);
  addStars(c, {.density = 0.004, .brightness = 0.8, .fadeLow = 8, .fadeHigh = 26, .layer = 241}, horizon);
  addSun(c, {.azimuth = 34, .elevation = 9, .radius = 1.4, .disc = hex(0xffffff), .glow = hex(0xfff8f0),
             .glowRadius = 3, .glowAmount = 0.6, .halo = hex(0xc0d8ff), .haloRadius = 14, .haloAmount = 0.2},
         horizon);
  paintCloudSea(c, {.lit = hex(0xe8f0fc), .shadow = hex(0x5a74a8), .haze = hex(0x8ab4f0), .hazeDepth = 2.5,
                    .period = 16, .layer = 243},
                horizon);
  // Gaps in the deck show the dark sea far below.
  for (int x = 0; x < c.width(); ++x) {
    const double az = c.azimuth(x);
    const double h = horizon(az);
    for (int y = 0; y < c.height(); ++y) {
      const double depth = h - c.elevation(y);
      if (depth < 0.5) continue;
      const double n = fractalNoise((az + 90) / 180 * 8, std::log(1 / std::tan(std::min(depth, 80.0) * 0.01745)) * 2,
                                    8, 4, 0.5, 245);
      c.blend(x, y, hex(0x1a3a6a), smoothstep(0.55, 0.62, n) * 0.85 * smoothstep(0.5, 3, depth));
    }
  }
  addHorizonGlow(c, horizon, hex(0x6aa8ff), 0.35, 1.2, 0.6);
}

// Stage 17: in orbit; a planet fills the view below, its limb bright, the stars dense.
void paintOrbit(SkyCanvas& c) {
  const Profile limb = curvedHorizon(kHorizon + 3, 26);
  paintSky(c, {{0, hex(0x02040c)}, {88, hex(0x000004)}}, limb);
  // The band of the galaxy across the sky, dense with faint stars.
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const double az = c.azimuth(x), e = c.elevation(y);
      const double band = std::exp(-std::pow((e - 22 - 10 * std::sin(az * 0.0349)) / 9, 2));
      const double cloud = fractalNoise((az + 90) / 180 * 6, e * 0.08, 6, 5, 0.55, 251);
      c.add(x, y, hex(0x8a90b8), band * cloud * 0.22);
    }
  }
  addStars(c, {.density = 0.012, .brightness = 1.0, .fadeLow = 0.5, .fadeHigh = 2, .layer = 253}, limb);
  addStars(c, {.density = 0.02, .brightness = 0.35, .fadeLow = 0.5, .fadeHigh = 2, .layer = 255}, limb);
  addSun(c, {.azimuth = -60, .elevation = 14, .radius = 1.2, .disc = hex(0xffffff), .glow = hex(0xfff8f0),
             .glowRadius = 2.5, .glowAmount = 0.7, .halo = hex(0xa0b8ff), .haloRadius = 8, .haloAmount = 0.15},
         limb);
  // The planet: oceans, land, cloud, lit from the sun's side with a night side to the right.
  for (int x = 0; x < c.width(); ++x) {
    const double az = c.azimuth(x);
    const double h = limb(az);
    const double day = smoothstep(-0.25, 0.35, std::cos(2 * (az + 5) * std::numbers::pi / 180));
    for (int y = 0; y < c.height(); ++y) {
      const double depth = h - c.elevation(y);
      if (depth <= -1) continue;
      const double d = std::log(1 / std::tan(std::clamp(depth, 0.4, 80.0) * 0.01745));
      const double X = (az + 90) / 180 * 5;
      const double land = fractalNoise(X, d * 1.6, 5, 6, 0.5, 257);
      const double shore = smoothstep(0.54, 0.58, land);
      Rgb ground = lerp(hex(0x143a78), lerp(hex(0x5a7a3a), hex(0x9a8a5a), smoothstep(0.58, 0.72, land)), shore);
      const double cloud = fractalNoise(X * 1.5, d * 2.4, 8, 6, 0.55, 259);
      ground = lerp(ground, hex(0xf0f4fa), smoothstep(0.5, 0.68, cloud) * 0.9);
      Rgb lit = ground * (0.08 + 0.92 * day);
      // Cities on the night side.
      if (day < 0.3 && shore > 0.5 &&
          toolkit::hash01(static_cast<std::uint32_t>(y * c.width() + x) * 2654435761u + 261u) < 0.05) {
        lit = lit + hex(0xffc070) * (0.6 * (1 - day / 0.3));
      }
      // The limb: air thickens towards the edge.
      lit = lerp(lit, hex(0x6aa8ff) * (0.3 + 0.7 * day), std::exp(-std::max(depth, 0.0) / 1.8) * 0.8);
      const double cover = clamp01((h - c.rowBottom(y)) / (c.rowTop(y) - c.rowBottom(y)));
      c.blend(x, y, lit, cover);
    }
  }
  addHorizonGlow(c, limb, hex(0x5a9aff), 0.4, 0.9, 0.4);
}

// Stage 18: the core, deep in a red-violet nebula; no ground, light all around.
void paintCore(SkyCanvas& c) {
  paintSky(c, {{0, hex(0x0a0412)}, {88, hex(0x0a0412)}}, level(-90));
  addNebula(c,
            {{hex(0xd03a8a), 0.8, 3, 0.42, 271},
             {hex(0x6a30c8), 0.7, 4, 0.4, 273},
             {hex(0xff5040), 0.45, 6, 0.55, 275},
             {hex(0x4a8aff), 0.2, 8, 0.6, 277}},
            0.7, 279);
  addStars(c, {.density = 0.008, .brightness = 1.0, .fadeLow = -200, .fadeHigh = -199, .layer = 281}, level(0));
  // The core's light ahead, low in the view.
  addSun(c, {.azimuth = 0, .elevation = 3, .radius = 0, .disc = hex(0xffffff), .glow = hex(0xffb0e0), .glowRadius = 5,
             .glowAmount = 0.45, .halo = hex(0xff60a0), .haloRadius = 20, .haloAmount = 0.3},
         level(-90));
}

}  // namespace sky
