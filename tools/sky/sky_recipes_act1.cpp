// The skies of stages 1 to 6: grassland, coast, desert, city, canyon, fortress.
#include <cmath>

#include "sky/noise.h"
#include "sky/sky_paint.h"
#include "sky/sky_recipes.h"
#include "toolkit/palette.h"

namespace sky {

using toolkit::colour::hex;
namespace palette = toolkit::colour::palette;

// Stage 1: a clear morning over fields and woods; soft cumulus, blue-green hills far off.
void paintGrassland(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xd6e6ee)}, {3, hex(0xb4d2ec)}, {12, hex(0x7fb0e6)}, {30, hex(0x4f86d2)}, {88, hex(0x2f62b8)}},
           horizon);
  addSun(c, {.azimuth = -38, .elevation = 19, .radius = 1.5, .disc = hex(0xfffbe8), .glow = hex(0xfff2c8),
             .glowRadius = 3.5, .glowAmount = 0.5, .halo = hex(0xffe8b0), .haloRadius = 22, .haloAmount = 0.22},
         horizon);
  addClouds(c, {.low = 3, .high = 40, .period = 7, .squash = 1.3, .coverage = 0.38, .softness = 0.1,
                .lit = hex(0xffffff), .shade = hex(0xaebdd6), .alpha = 0.95, .horizonFade = 4, .layer = 21,
                .sunAzimuth = -38, .sunElevation = 19, .rimRadius = 20, .rimAmount = 0.15, .rim = hex(0xfff0d0)},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x9ab894)}, {2, hex(0x7fa46a)}, {8, hex(0x5e8c4c)}, {25, palette::grass}},
                  .patch = hex(0x8a9a48), .patchAmount = 0.35, .patchPeriod = 14, .layer = 5},
              horizon);
  // Two ranges of hills: blue with distance, then green and near.
  const Profile far = hills(kHorizon - 0.5, 6.0, 5, 5, 31);
  addSilhouette(c, far, level(kHorizon - 1), [](double, double e, double top) {
    return lerp(hex(0x8fb0b8), hex(0xa6c2c8), smoothstep(top - 3, top, e));
  });
  const Profile nearHills = hills(kHorizon - 1.0, 4.0, 9, 5, 37);
  addSilhouette(c, nearHills, level(kHorizon - 1.5), [](double az, double e, double top) {
    // Woods darken the slopes in patches; the crests catch the morning light.
    const double woods = fractalNoise((az + 90) / 180 * 30, e * 0.8, 30, 3, 0.5, 41);
    Rgb g = lerp(hex(0x6a9458), hex(0x4e7a44), smoothstep(0.45, 0.6, woods));
    return lerp(g, hex(0x86aa68), smoothstep(top - 0.8, top, e) * 0.6);
  });
}

// Stage 2: bright noon over the sea; the horizon is water, hazy, a headland far to the left.
void paintCoast(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xe4eef4)}, {2, hex(0xc0dcf2)}, {10, hex(0x86baee)}, {30, hex(0x4a8ae0)}, {88, hex(0x2a5ec4)}},
           horizon);
  addSun(c, {.azimuth = 18, .elevation = 30, .radius = 1.6, .disc = hex(0xffffff), .glow = hex(0xfffbe8),
             .glowRadius = 5, .glowAmount = 0.6, .halo = hex(0xfff8e0), .haloRadius = 28, .haloAmount = 0.25},
         horizon);
  addClouds(c, {.low = 2, .high = 36, .period = 9, .squash = 1.5, .coverage = 0.22, .softness = 0.08,
                .lit = hex(0xffffff), .shade = hex(0xc0d0e4), .alpha = 0.9, .horizonFade = 3, .layer = 51},
            horizon);
  paintSea(c, {.byDepth = {{0, hex(0xa8c8dc)}, {1.5, hex(0x5e98c0)}, {8, hex(0x2e78aa)}, {25, hex(0x2a8aa8)}},
               .crest = hex(0xcfe8f4), .waveAmount = 0.35, .glitter = hex(0xfff8e0), .glitterAzimuth = 18,
               .glitterWidth = 4, .glitterAmount = 0.7, .layer = 53},
           horizon);
  // A low headland with cliffs, pale with distance.
  const Profile headland = [](double az) {
    const double d = azimuthDelta(az, -48);
    const double body = 3.0 * (1 - smoothstep(6, 20, std::fabs(d))) * (d < 0 ? 1 : 1 - smoothstep(8, 20, d));
    return kHorizon - 0.3 + body + 0.6 * fractalNoise((az + 90) / 180 * 40, 0.5, 40, 3, 0.5, 57) * (body > 0.2);
  };
  addSilhouette(c, headland, level(kHorizon - 0.2), [](double, double e, double top) {
    return lerp(hex(0x88a4a8), hex(0xb0c4c8), smoothstep(top - 2, top, e) * 0.5);
  });
}

// Stage 3: hot haze over dunes, the sun high and white.
void paintDesert(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xf2d8a0)}, {3, hex(0xeec888)}, {12, hex(0xd8c498)}, {30, hex(0xa8b0b8)}, {88, hex(0x7890b0)}},
           horizon);
  addSun(c, {.azimuth = 30, .elevation = 25, .radius = 2.0, .disc = hex(0xfffff0), .glow = hex(0xfff4d0),
             .glowRadius = 4, .glowAmount = 0.6, .halo = hex(0xffe0a0), .haloRadius = 25, .haloAmount = 0.25},
         horizon);
  addClouds(c, {.low = 6, .high = 40, .period = 5, .squash = 4, .coverage = 0.18, .softness = 0.14,
                .lit = hex(0xfff0d8), .shade = hex(0xe0c8a8), .alpha = 0.5, .horizonFade = 6, .layer = 61},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0xecd0a0)}, {2, hex(0xdcb888)}, {10, hex(0xcfa878)}, {25, palette::sand}},
                  .patch = hex(0xa87c50), .patchAmount = 0.45, .patchPeriod = 18, .layer = 63},
              horizon);
  // Dunes: smooth crests lit on the sun's side, shaded on the other.
  auto dunes = [](double base, double height, int period, std::uint32_t layer) {
    return [=](double az) {
      const double x = (az + 90) / 180 * period;
      const double n = fractalNoise(x, 0.5, period, 3, 0.45, layer);
      return base + height * std::pow(n, 1.6);
    };
  };
  const Profile far = dunes(kHorizon - 0.4, 4.0, 6, 67);
  addSilhouette(c, far, level(kHorizon - 0.6), [far](double az, double e, double top) {
    const double slope = far(az + 0.6) - far(az - 0.6);
    Rgb col = lerp(hex(0xe4bc88), hex(0xc89a6c), smoothstep(-0.05, 0.3, slope));
    return lerp(col, hex(0xecd0a4), smoothstep(top - 2.5, top, e) * 0.35);
  });
  const Profile nearDunes = dunes(kHorizon - 1.4, 3.4, 11, 71);
  addSilhouette(c, nearDunes, level(kHorizon - 1.6), [nearDunes](double az, double e, double top) {
    // The sun stands to the right: slopes rising to the right face away from it.
    const double slope = nearDunes(az + 0.4) - nearDunes(az - 0.4);
    const Rgb lit = hex(0xf0c890), shadow = hex(0xa87448);
    Rgb col = lerp(lit, shadow, smoothstep(-0.02, 0.2, slope));
    return lerp(col, hex(0xf8dca8), smoothstep(top - 0.35, top, e) * 0.6);
  });
}

}  // namespace sky
