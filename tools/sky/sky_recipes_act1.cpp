// The skies of stages 1 to 6: grassland, coast, desert, city, canyon, fortress.
#include <cmath>

#include "sky/noise.h"
#include "sky/sky_features.h"
#include "sky/sky_paint.h"
#include "sky/sky_recipes.h"
#include "toolkit/palette.h"

namespace sky {

using toolkit::colour::hex;
namespace palette = toolkit::colour::palette;

// Stage 1: a clear morning over fields and woods; soft cumulus, blue-green hills far off.
void paintGrassland(SkyCanvas& c) {
  // The order of the calls matters: each one works on what is already on the canvas, so the sky
  // comes first and the nearest range last. Sky, sun, clouds and ground share this one profile,
  // which keeps their edges on the same line.
  const Profile horizon = level(kHorizon);
  // Stops count degrees above the horizon, so the last one, at 88, is the zenith: 90 - kHorizon.
  paintSky(c, {{0, hex(0xd6e6ee)}, {3, hex(0xb4d2ec)}, {12, hex(0x7fb0e6)}, {30, hex(0x4f86d2)}, {88, hex(0x2f62b8)}},
           horizon);
  addSun(c, {.azimuth = -30, .elevation = 11, .radius = 1.5, .disc = hex(0xfffbe8), .glow = hex(0xfff2c8),
             .glowRadius = 3.5, .glowAmount = 0.5, .halo = hex(0xffe8b0), .haloRadius = 22, .haloAmount = 0.22},
         horizon);
  // sunAzimuth and sunElevation repeat the values given to addSun; when the sun moves both must
  // follow, or the warm rim gathers around the wrong point.
  addClouds(c, {.low = 3, .high = 40, .period = 7, .squash = 1.3, .coverage = 0.38, .softness = 0.1,
                .lit = hex(0xffffff), .shade = hex(0xaebdd6), .alpha = 0.95, .horizonFade = 4, .layer = 21,
                .sunAzimuth = -30, .sunElevation = 11, .rimRadius = 20, .rimAmount = 0.15, .rim = hex(0xfff0d0)},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x9ab894)}, {2, hex(0x7fa46a)}, {8, hex(0x5e8c4c)}, {25, palette::grass}},
                  .patch = hex(0x8a9a48), .patchAmount = 0.35, .patchPeriod = 14, .layer = 5},
              horizon);
  // Two ranges of hills: blue with distance, then green and near.
  const Profile far = hills(kHorizon - 0.5, 6.0, 5, 5, 31);
  // The foot, at 1.0, lies half a degree under the range's base of 1.5, so the range keeps some
  // body even where its profile sinks to the base.
  addSilhouette(c, far, level(kHorizon - 1), [](double, double e, double top) {
    return lerp(hex(0x8fb0b8), hex(0xa6c2c8), smoothstep(top - 3, top, e));
  });
  const Profile nearHills = hills(kHorizon - 1.0, 4.0, 9, 5, 37);
  // The woods' noise spans 30 cells over the texture's 180 degrees and has a period of 30, so the
  // pattern joins up where the texture repeats.
  addSilhouette(c, nearHills, level(kHorizon - 1.5), [](double az, double e, double top) {
    // Woods darken the slopes in patches; the crests catch the morning light.
    const double woods = fractalNoise((az + 90) / 180 * 30, e * 0.8, 30, 3, 0.5, 41);
    // Noise under 0.45 leaves open green and over 0.6 gives full woodland, with a soft edge
    // between.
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
  // The glitter azimuth of 18 is the sun's own, which puts the bright path on the water straight
  // below it.
  paintSea(c, {.byDepth = {{0, hex(0xa8c8dc)}, {1.5, hex(0x5e98c0)}, {8, hex(0x2e78aa)}, {25, hex(0x2a8aa8)}},
               .crest = hex(0xcfe8f4), .waveAmount = 0.35, .glitter = hex(0xfff8e0), .glitterAzimuth = 18,
               .glitterWidth = 4, .glitterAmount = 0.7, .layer = 53},
           horizon);
  // A low headland with cliffs, pale with distance.
  const Profile headland = [](double az) {
    const double d = azimuthDelta(az, -48);
    // Full height within 6 degrees of the middle, gone at 20; the last factor makes the right end
    // fall faster than the left. At 13 degrees to the left body is 3.0 * 0.5 = 1.5, at 13 to the
    // right it is 1.5 * 0.62, about 0.94.
    const double body = 3.0 * (1 - smoothstep(6, 20, std::fabs(d))) * (d < 0 ? 1 : 1 - smoothstep(8, 20, d));
    // The comparison counts as 0 or 1 and keeps the roughness on the headland itself. Elsewhere
    // the top is kHorizon - 0.3, under the foot at kHorizon - 0.2, so no silhouette appears over
    // the open sea.
    return kHorizon - 0.3 + body + 0.6 * fractalNoise((az + 90) / 180 * 40, 0.5, 40, 3, 0.5, 57) * (body > 0.2);
  };
  addSilhouette(c, headland, level(kHorizon - 0.2), [](double, double e, double top) {
    return lerp(hex(0x88a4a8), hex(0xb0c4c8), smoothstep(top - 2, top, e) * 0.5);
  });
}

// Stage 3: hot haze over dunes, the sun high and white.
void paintDesert(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xf2d8a0)}, {3, hex(0xeec888)}, {9, hex(0xd8c8a8)}, {18, hex(0xa0b0c0)}, {30, hex(0x7a98b8)},
               {88, hex(0x5a7ca8)}},
           horizon);
  addSun(c, {.azimuth = 46, .elevation = 24, .radius = 2.0, .disc = hex(0xfffff0), .glow = hex(0xfff4d0),
             .glowRadius = 4, .glowAmount = 0.6, .halo = hex(0xffe0a0), .haloRadius = 30, .haloAmount = 0.3},
         horizon);
  addClouds(c, {.low = 6, .high = 40, .period = 5, .squash = 4, .coverage = 0.18, .softness = 0.14,
                .lit = hex(0xfff0d8), .shade = hex(0xe0c8a8), .alpha = 0.5, .horizonFade = 6, .layer = 61},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0xecd0a0)}, {2, hex(0xdcb888)}, {10, hex(0xcfa878)}, {25, palette::sand}},
                  .patch = hex(0xa87c50), .patchAmount = 0.45, .patchPeriod = 18, .layer = 63},
              horizon);
  // Dunes: smooth crests lit on the sun's side, shaded on the other.
  auto dunes = [](double base, double height, int period, std::uint32_t layer) {
    // Captures by value, because the returned profile is used after the parameters of dunes are
    // gone.
    return [=](double az) {
      const double x = (az + 90) / 180 * period;
      // Sharp crests, long smooth flanks.
      const double n = ridgedNoise(x, 0.5, period, 3, 0.35, layer);
      // Ridge noise under 0.35 adds no height, which leaves flat stretches at the base between
      // dunes. The second, slower noise makes some crests lower than others.
      return base + height * smoothstep(0.35, 1.0, n) * (0.6 + 0.4 * fractalNoise(x * 0.3, 1.5, 1, 1, 0.5, layer + 1));
    };
  };
  const Profile far = dunes(kHorizon - 0.4, 5.5, 5, 67);
  addSilhouette(c, far, level(kHorizon - 0.6), [far](double az, double e, double top) {
    // Rise in degrees per degree of azimuth, taken across 1.6 degrees so that fine bumps do not
    // flicker between lit and shaded. Flat sand, at slope 0, already takes about a tenth of the
    // shadow colour.
    const double slope = (far(az + 0.8) - far(az - 0.8)) / 1.6;
    Rgb col = lerp(hex(0xe4bc88), hex(0xcca070), smoothstep(-0.15, 0.6, slope));
    return lerp(col, hex(0xecd0a4), smoothstep(top - 2.5, top, e) * 0.35);
  });
  // The base equals the foot given below, so where a dune has no height the silhouette vanishes
  // and the painted ground shows through.
  const Profile nearDunes = dunes(kHorizon - 1.6, 5.5, 8, 71);
  addSilhouette(c, nearDunes, level(kHorizon - 1.6), [nearDunes](double az, double e, double top) {
    // The sun stands to the right: slopes rising to the right face away from it.
    const double slope = (nearDunes(az + 0.8) - nearDunes(az - 0.8)) / 1.6;
    const Rgb lit = hex(0xf4cc90), shadow = hex(0xa87448);
    Rgb col = lerp(lit, shadow, smoothstep(-0.15, 0.6, slope));
    // A bright crest line and the shade gathering low in the troughs.
    col = lerp(col, hex(0xfce4b4), smoothstep(top - 0.3, top, e) * 0.7);
    // The edges are given high to low, so the weight grows downward: nothing 2 degrees under the
    // crest, half of the 0.4 at 3.25 and all of it from 4.5.
    return lerp(col, hex(0xb88a5c), smoothstep(top - 2.0, top - 4.5, e) * 0.4);
  });
}

}  // namespace sky

namespace sky {

// Stage 4: dusk over the city, orange low down turning violet overhead; the skyline black
// against it with a few windows lit.
void paintCity(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xffb868)}, {2.5, hex(0xf08850)}, {8, hex(0xc0607a)}, {18, hex(0x6a4a8a)}, {40, hex(0x34306a)},
               {88, hex(0x1c1c44)}},
           horizon);
  // The centre stands half a degree under the horizon of 2.0, but with a radius of 2.2 the disc
  // reaches up to 3.7, so a setting sun of 1.7 degrees is left showing.
  addSun(c, {.azimuth = -12, .elevation = 1.5, .radius = 2.2, .disc = hex(0xffe0a0), .glow = hex(0xffa050),
             .glowRadius = 5, .glowAmount = 0.55, .halo = hex(0xff9050), .haloRadius = 22, .haloAmount = 0.3},
         horizon);
  addClouds(c, {.low = 4, .high = 30, .period = 4, .squash = 5, .coverage = 0.3, .softness = 0.1,
                .lit = hex(0xffa878), .shade = hex(0x7a4a78), .alpha = 0.85, .horizonFade = 3, .layer = 81,
                .sunAzimuth = -12, .sunElevation = 1.5, .rimRadius = 25, .rimAmount = 0.4, .rim = hex(0xffb070)},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x8a6a70)}, {2, hex(0x5e5460)}, {10, hex(0x4a4a58)}, {25, hex(0x42464e)}},
                  .patch = hex(0x5a5a64), .patchAmount = 0.3, .patchPeriod = 20, .layer = 83},
              horizon);
  const SkylineStyle farStyle{.base = kHorizon - 0.5, .minWidth = 0.5, .maxWidth = 1.6, .minHeight = 0.5,
                              .maxHeight = 4.5, .gapChance = 0.1, .centres = {25, -60}, .centreWidth = 22, .layer = 85};
  const std::vector<Building> far = makeSkyline(farStyle);
  // The far skyline is one flat colour and goes down first, so that the darker near one can cover
  // it. The buildings must be read with the same style they were made from.
  addSilhouette(c, [&](double az) { return skylineTop(far, farStyle, az); }, level(kHorizon - 1),
                [](double, double, double) { return hex(0x6a4a6e); });
  const SkylineStyle nearStyle{.base = kHorizon - 1, .minWidth = 0.8, .maxWidth = 2.6, .minHeight = 0.6,
                               .maxHeight = 8.5, .gapChance = 0.2, .centres = {5, -75}, .centreWidth = 18, .layer = 87};
  const std::vector<Building> near = makeSkyline(nearStyle);
  // The lambdas refer to near and nearStyle without copying them, which holds because both live
  // until the function returns.
  addSilhouette(c, [&](double az) { return skylineTop(near, nearStyle, az); }, level(kHorizon - 1.5),
                [&](double az, double e, double) {
                  // A texel can belong to no building, so the pointer is tested before litWindow
                  // gets it; such texels take the plain wall colour.
                  const Building* b = buildingAt(near, az);
                  if (b != nullptr && litWindow(*b, az, e, 0.18, 0.32, 0.4)) return hex(0xffd890);
                  return hex(0x2c2238);
                });
}

// Stage 5: late afternoon over the canyon; red mesas on the horizon, long gold clouds.
void paintCanyon(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xf4c890)}, {3, hex(0xe8b088)}, {10, hex(0x9ab0cc)}, {22, hex(0x5a88c4)}, {88, hex(0x2a56a0)}},
           horizon);
  addSun(c, {.azimuth = 42, .elevation = 11, .radius = 1.8, .disc = hex(0xfff0c0), .glow = hex(0xffc870),
             .glowRadius = 4, .glowAmount = 0.55, .halo = hex(0xffb060), .haloRadius = 25, .haloAmount = 0.3},
         horizon);
  addClouds(c, {.low = 5, .high = 24, .period = 3, .squash = 6, .coverage = 0.35, .softness = 0.09,
                .lit = hex(0xffe0b0), .shade = hex(0xb08090), .alpha = 0.85, .horizonFade = 4, .layer = 91,
                .sunAzimuth = 42, .sunElevation = 11, .rimRadius = 25, .rimAmount = 0.35, .rim = hex(0xffc070)},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0xd4a080)}, {2, hex(0xc07c5c)}, {10, hex(0xaa6a48)}, {25, hex(0xa06446)}},
                  .patch = hex(0x7a4030), .patchAmount = 0.4, .patchPeriod = 16, .layer = 93},
              horizon);
  // Mesas and buttes: flat tops at their own heights, sheer walls over slopes of scree,
  // faint strata; the walls facing the sun (to the right) lit, the others in shadow.
  auto mesas = [](double base, double height, int period, std::uint32_t layer) {
    return [=](double az) {
      const double x = (az + 90) / 180 * period;
      const double n = fractalNoise(x, 0.5, period, 3, 0.4, layer);
      // Varies at half the rate of the mesas' own noise, so neighbouring tops differ in height.
      // The max keeps the halved period from reaching 0 when period is 1.
      const double size = 0.55 + 0.45 * fractalNoise(x * 0.5, 3.5, std::max(1, period / 2), 2, 0.5, layer + 1);
      // A threshold this narrow turns smooth noise into a cliff. With height 5, size 1 and no
      // erosion, n = 0.47 gives only scree, 5 * 0.11 = 0.55 degrees, while n = 0.6 gives 5 * (0.78
      // + 0.22) = 5.
      const double wall = smoothstep(0.52, 0.545, n);
      const double scree = smoothstep(0.4, 0.54, n) * 0.22;
      // Twelve times finer than the mesas, with the period scaled alike so that it still wraps; it
      // roughens only the tops, since it is multiplied by wall.
      const double erosion = fractalNoise(x * 12, 5.5, period * 12, 2, 0.5, layer + 2);
      return base + height * size * (wall * (0.78 + 0.1 * erosion) + scree);
    };
  };
  const Profile far = mesas(kHorizon - 0.5, 5.0, 7, 95);
  addSilhouette(c, far, level(kHorizon - 0.8), [far](double az, double e, double top) {
    // A plain height difference across half a degree, not divided by the distance as in the near
    // range, so the limits of the two ranges cannot be swapped.
    const double slope = far(az + 0.25) - far(az - 0.25);
    Rgb rock = lerp(hex(0xc8887a), hex(0xa87068), smoothstep(-0.1, 0.3, slope));
    return lerp(rock, hex(0xd8a894), smoothstep(top - 3, top, e) * 0.25);
  });
  const Profile near = mesas(kHorizon - 1.2, 8.0, 11, 97);
  addSilhouette(c, near, level(kHorizon - 1.5), [near](double az, double e, double top) {
    const double slope = (near(az + 0.2) - near(az - 0.2)) / 0.4;
    // The sine repeats every 2 pi / 4, about 1.57 degrees of elevation, which makes the strata;
    // the noise shifts its phase along the azimuth so the bands waver instead of lying
    // ruler-straight.
    Rgb rock = lerp(hex(0xb05a3c), hex(0x98462e), 0.5 + 0.5 * std::sin(e * 4.0 + 1.5 * fractalNoise((az + 90) / 180 * 30, 0.5, 30, 2, 0.5, 99)));
    // Slopes between -0.5 and 0.5 keep the plain strata, and the full tint comes at 2 degrees per
    // degree. A slope has one sign, so at most one of the two tints acts on a texel.
    rock = lerp(rock, hex(0xd0784a), smoothstep(0.5, 2.0, -slope));  // walls facing the sun
    rock = lerp(rock, hex(0x6a2e24), smoothstep(0.5, 2.0, slope));   // walls in shadow
    return lerp(rock, hex(0xe8a070), smoothstep(top - 0.25, top, e) * 0.6);
  });
}

// Stage 6: an overcast grey-green sky heavy with storm cloud over dark mountains.
void paintFortress(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0x98a290)}, {4, hex(0x7e8a7a)}, {15, hex(0x5e6a60)}, {40, hex(0x434c48)}, {88, hex(0x343a38)}},
           horizon);
  // With no sun in this sky the cloud carries the light. Relief is half the default, which keeps
  // this broad deck soft; the smaller, darker layer added after it leaves relief at its default
  // and stands out against it.
  addClouds(c, {.low = 3, .high = 60, .period = 5, .squash = 2.2, .coverage = 0.72, .softness = 0.16, .octaves = 6,
                .lit = hex(0x8a9484), .shade = hex(0x2e3430), .alpha = 0.95, .horizonFade = 5, .layer = 101,
                .relief = 3},
            horizon);
  addClouds(c, {.low = 8, .high = 50, .period = 8, .squash = 1.6, .coverage = 0.35, .softness = 0.12,
                .lit = hex(0x6a7468), .shade = hex(0x262c28), .alpha = 0.7, .horizonFade = 4, .layer = 103},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x7e8874)}, {2, hex(0x687258)}, {10, hex(0x5a644a)}, {25, hex(0x525c44)}},
                  .patch = hex(0x6a6a48), .patchAmount = 0.35, .patchPeriod = 14, .layer = 105},
              horizon);
  const Profile far = peaks(kHorizon - 0.5, 7.0, 5, 5, 107);
  addSilhouette(c, far, level(kHorizon - 0.8), [](double, double e, double top) {
    return lerp(hex(0x4e5852), hex(0x5e6860), smoothstep(top - 4, top, e) * 0.4);
  });
  const Profile near = peaks(kHorizon - 1.0, 5.0, 9, 4, 109);
  addSilhouette(c, near, level(kHorizon - 1.4), [near](double az, double e, double) {
    // Slopes rising to the right go dark and those falling to the right stay lighter; level rock
    // gets an even mix of both colours.
    const double slope = (near(az + 0.8) - near(az - 0.8)) / 1.6;
    // Texture of about one cell per degree both ways (160 over 180 degrees across, 1.2 per degree
    // up), so the crags look neither stretched nor flattened.
    const double crag = fractalNoise((az + 90) / 180 * 160, e * 1.2, 160, 3, 0.5, 111);
    Rgb rock = lerp(hex(0x3e4842), hex(0x262e2a), smoothstep(-0.4, 0.4, slope));
    return lerp(rock, hex(0x1e2622), smoothstep(0.55, 0.75, crag) * 0.6);
  });
}

}  // namespace sky
