// The skies of stages 7 to 12: night city, snowfield, sea fortress, volcanic ridge,
// industrial canal, sky platforms.
#include <algorithm>
#include <cmath>

#include "sky/noise.h"
#include "sky/sky_features.h"
#include "sky/sky_paint.h"
#include "sky/sky_recipes.h"
#include "toolkit/random.h"

namespace sky {

using toolkit::colour::hex;

// Stage 7: night over the lit city; stars above, the city's glow on the haze below them.
void paintNightCity(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0x4a3448)}, {3, hex(0x2a2240)}, {10, hex(0x141a38)}, {30, hex(0x0a1028)}, {88, hex(0x04081a)}},
           horizon);
  // Stars come before the clouds so that the clouds can cover them. They begin to fade in 6
  // degrees above the horizon, just over the 5 degrees given to the city's glow.
  addStars(c, {.density = 0.006, .brightness = 0.9, .fadeLow = 6, .fadeHigh = 22, .layer = 111}, horizon);
  addHorizonGlow(c, horizon, hex(0xff9050), 0.28, 5, 2);
  addClouds(c, {.low = 5, .high = 30, .period = 4, .squash = 4, .coverage = 0.25, .softness = 0.12,
                .lit = hex(0x5a4058), .shade = hex(0x1a1a30), .alpha = 0.6, .horizonFade = 4, .layer = 113},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x3a2e3a)}, {2, hex(0x24222e)}, {10, hex(0x1a1c26)}, {25, hex(0x181a22)}},
                  .patch = hex(0x3a3440), .patchAmount = 0.35, .patchPeriod = 20, .layer = 115},
              horizon);
  // Street lights scattered over the far ground.
  for (int y = 0; y < c.height(); ++y) {
    // Depends on the row alone, so whole rows are skipped before any texel is hashed. The lower
    // limit keeps lamps off the horizon line itself.
    const double depth = kHorizon - c.elevation(y);
    if (depth < 0.2 || depth > 10) continue;
    for (int x = 0; x < c.width(); ++x) {
      // Hashing the texel's index puts the lamps in the same places on every run. The unsigned
      // product may overflow; it simply wraps.
      const double h = toolkit::hash01(static_cast<std::uint32_t>(y * c.width() + x) * 2246822519u + 117u);
      // The share of lit texels thins towards the viewer: nearly 2% at the horizon, 1% at 5
      // degrees down, none at 10.
      if (h < 0.02 * (1 - depth / 10)) c.add(x, y, hex(0xffb060), 0.6);
    }
  }
  const SkylineStyle farStyle{.base = kHorizon - 0.5, .minWidth = 0.5, .maxWidth = 1.5, .minHeight = 0.5,
                              .maxHeight = 5, .gapChance = 0.08, .centres = {-20, 60}, .centreWidth = 22, .layer = 119};
  const std::vector<Building> far = makeSkyline(farStyle);
  addSilhouette(c, [&](double az) { return skylineTop(far, farStyle, az); }, level(kHorizon - 1),
                [&](double az, double e, double) {
                  const Building* b = buildingAt(far, az);
                  // The far windows share one dull colour, while the near skyline below varies its
                  // tints and adds roof lamps.
                  if (b != nullptr && litWindow(*b, az, e, 0.3, 0.25, 0.3)) return hex(0xc8a070);
                  return hex(0x1e1a2c);
                });
  const SkylineStyle nearStyle{.base = kHorizon - 1, .minWidth = 0.8, .maxWidth = 2.4, .minHeight = 0.6,
                               .maxHeight = 9, .gapChance = 0.18, .centres = {10, -70}, .centreWidth = 16, .layer = 121};
  const std::vector<Building> near = makeSkyline(nearStyle);
  addSilhouette(c, [&](double az) { return skylineTop(near, nearStyle, az); }, level(kHorizon - 1.5),
                [&](double az, double e, double top) {
                  const Building* b = buildingAt(near, az);
                  // Leaving early here lets every test below use b without checking it again.
                  if (b == nullptr) return hex(0x0c0c16);
                  if (top - e < 0.12 && b->roof != 0) return hex(0xff4040);  // warning lamps on the tall roofs
                  if (litWindow(*b, az, e, 0.42, 0.3, 0.36)) {
                    // Hashed from the building's id and not from the texel, so all the lit windows
                    // of one building share a tint: below 0.6 warm, up to 0.85 near white, the
                    // rest blue.
                    const double tint = toolkit::hash01(b->id * 31u);
                    return tint < 0.6 ? hex(0xffe0a0) : tint < 0.85 ? hex(0xfff4e0) : hex(0x90e0ff);
                  }
                  return hex(0x0c0c16);
                });
}

// Stage 8: a pale winter sky over white mountains, the sun low and weak.
void paintSnowfield(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xeef2f6)}, {3, hex(0xd8e4ee)}, {8, hex(0xb8cce0)}, {20, hex(0x8aaad0)}, {35, hex(0x6a90c0)},
               {88, hex(0x5078b0)}},
           horizon);
  addSun(c, {.azimuth = -26, .elevation = 9, .radius = 1.5, .disc = hex(0xfffaf0), .glow = hex(0xfff0e0),
             .glowRadius = 4, .glowAmount = 0.4, .halo = hex(0xfff4e8), .haloRadius = 25, .haloAmount = 0.2},
         horizon);
  addClouds(c, {.low = 8, .high = 50, .period = 4, .squash = 6, .coverage = 0.3, .softness = 0.15,
                .lit = hex(0xf4f8fc), .shade = hex(0xc8d4e4), .alpha = 0.55, .horizonFade = 6, .layer = 131},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0xe4ecf4)}, {2, hex(0xd8e2ee)}, {10, hex(0xc0cee2)}, {25, hex(0xa4b6d0)}},
                  .patch = hex(0xa8bcd4), .patchAmount = 0.35, .patchPeriod = 16, .layer = 133},
              horizon);
  // The sun is to the left: slopes rising to the right face it.
  auto snowShade = [](const Profile& p, Rgb lit, Rgb shadow, Rgb rock, std::uint32_t layer) {
    // Capturing by value copies the profile itself although p is a reference, so the returned
    // shade does not depend on the caller's variable.
    return [=](double az, double e, double top) {
      const double slope = (p(az + 0.7) - p(az - 0.7)) / 1.4;
      // Level snow gets an even mix of lit and shadow; a slope of 0.35 either way reaches the pure
      // colour.
      Rgb snow = lerp(shadow, lit, smoothstep(-0.35, 0.35, slope));
      // Rock shows in gullies down the shaded faces and where the slopes steepen.
      const double gully = fractalNoise((az + 90) / 180 * 180, e * 0.3, 180, 3, 0.5, layer);
      // Shade and steepness lower the noise needed for bare rock. A gully value of 0.6 on the
      // level stays under 0.62 and shows none; at slope -0.6 it becomes 0.6 + 0.12 + 0.06 = 0.78,
      // the full amount.
      const double bare = smoothstep(0.62, 0.78, gully + 0.12 * smoothstep(0, 0.6, -slope) + 0.1 * std::fabs(slope));
      // Rock covers at most 45% and is held back near the crest: none in the top 0.3 degrees, the
      // full share from 1.5 down, so the summits stay white.
      return lerp(snow, rock, bare * 0.45 * smoothstep(0.3, 1.5, top - e));
    };
  };
  const Profile far = peaks(kHorizon - 0.5, 12.0, 4, 4, 135);
  const auto farSnow = snowShade(far, hex(0xe4ecf6), hex(0xaebed6), hex(0x8a9ab4), 136);
  // Leaning every texel 35% to one pale blue flattens the contrast, which sets this range behind
  // the near one.
  addSilhouette(c, far, level(kHorizon - 0.8), [farSnow](double az, double e, double top) {
    return lerp(farSnow(az, e, top), hex(0xc8d6e6), 0.35);
  });
  const Profile near = peaks(kHorizon - 1.0, 8.0, 7, 4, 137);
  addSilhouette(c, near, level(kHorizon - 1.4), snowShade(near, hex(0xf6f9fc), hex(0x8fa2c2), hex(0x4e586c), 139));
}

// Stage 9: dark overcast over a grey sea; rain hangs between the cloud and the water.
void paintSeaFortress(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0x8a949c)}, {3, hex(0x6c7680)}, {12, hex(0x4c545e)}, {35, hex(0x343a44)}, {88, hex(0x262a32)}},
           horizon);
  addClouds(c, {.low = 2, .high = 70, .period = 6, .squash = 2.5, .coverage = 0.8, .softness = 0.18, .octaves = 6,
                .lit = hex(0x6a727c), .shade = hex(0x2a2e36), .alpha = 0.95, .horizonFade = 6, .layer = 141,
                .relief = 3},
            horizon);
  // No glitter is set because this sky has no sun; its default amount is 0.
  paintSea(c, {.byDepth = {{0, hex(0x7a848c)}, {1.5, hex(0x4e5a62)}, {8, hex(0x34424a)}, {25, hex(0x2c3a42)}},
               .crest = hex(0x8a969c), .waveAmount = 0.35, .whitecaps = 0.06, .layer = 143},
           horizon);
  // Far platforms on their legs, grey in the rain.
  const Profile rigs = [](double az) {
    // Starts under the foot at kHorizon - 0.3, so between the platforms there is no silhouette and
    // the sea stays open.
    double top = kHorizon - 1;
    for (double at : {-55.0, -18.0, 33.0, 71.0}) {
      const double d = azimuthDelta(az, at);
      // Each part only raises the top, so their order does not matter. The deck is 3.2 degrees
      // wide, with the thin derrick left of its middle and the block to the right.
      if (std::fabs(d) < 1.6) top = std::max(top, kHorizon + 0.9);           // the deck
      if (std::fabs(d + 0.9) < 0.12) top = std::max(top, kHorizon + 3.2);    // a derrick
      if (std::fabs(d - 0.8) < 0.35) top = std::max(top, kHorizon + 1.6);    // a block
    }
    return top;
  };
  addSilhouette(c, rigs, level(kHorizon - 0.3), [](double, double e, double) {
    // A profile has one top per azimuth and cannot leave gaps between legs, so the lowest part is
    // only tinted paler instead.
    return e < kHorizon + 0.35 ? hex(0x5a646c) : hex(0x505a62);
  });
  // Rain and glow come after the platforms so that they veil them as well as the sea and sky.
  addRain(c, hex(0x9aa4ac), 0.22, kHorizon - 8, 30, 145);
  addHorizonGlow(c, horizon, hex(0x8a949c), 0.08, 3, 2);
}

// Stage 10: a red-lit sky of ash over black volcanoes with glowing craters.
void paintVolcanic(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xd05020)}, {3, hex(0x9a3018)}, {10, hex(0x5a1c14)}, {30, hex(0x2c1010)}, {88, hex(0x160808)}},
           horizon);
  addClouds(c, {.low = 3, .high = 60, .period = 5, .squash = 2, .coverage = 0.65, .softness = 0.15, .octaves = 6,
                .lit = hex(0x8a3a22), .shade = hex(0x1e1212), .alpha = 0.9, .horizonFade = 5, .layer = 151},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x6a2a1a)}, {2, hex(0x3a2220)}, {10, hex(0x241c1c)}, {25, hex(0x1e1a1a)}},
                  .patch = hex(0x3a1810), .patchAmount = 0.4, .patchPeriod = 18, .layer = 153},
              horizon);
  struct Cone {
    // Height counts from kHorizon - 0.8, and width is the half-width: a cone with width 14 covers
    // 28 degrees.
    double azimuth, height, width;
  };
  const Cone cones[] = {{-30, 11, 14}, {24, 7.5, 11}, {62, 9, 13}};
  const Profile ridge = peaks(kHorizon - 0.8, 3.0, 9, 4, 155);
  const Profile volcanoes = [&](double az) {
    double top = ridge(az);
    for (const Cone& k : cones) {
      const double d = std::fabs(azimuthDelta(az, k.azimuth)) / k.width;
      if (d >= 1) continue;
      // The exponent hollows the flanks: halfway out a cone has 0.38 of its height, where a
      // straight side would have half.
      double h = k.height * std::pow(1 - d, 1.4);
      if (d < 0.12) h -= k.height * 0.08 * (1 - d / 0.12);  // the crater's rim and hollow
      // Taking the higher of the two lets the cones grow out of the ridge without a seam.
      top = std::max(top, kHorizon - 0.8 + h);
    }
    return top;
  };
  // Smoke first, so the cones stand in front of its foot.
  for (std::size_t i = 0; i < 3; ++i) {
    // The plume starts at 0.9 of the cone's height, a little under the 0.92 left at the middle, so
    // the silhouette painted next hides where it begins. The loop's bound must match the number of
    // cones, and each plume takes its own layer.
    addPlume(c, {.azimuth = cones[i].azimuth, .elevation = kHorizon - 0.8 + cones[i].height * 0.9, .height = 22,
                 .width = 1.2, .spread = 0.45, .drift = 0.35, .colour = hex(0x2a1e1c), .alpha = 0.85,
                 .layer = 157u + static_cast<std::uint32_t>(i)});
  }
  addSilhouette(c, volcanoes, level(kHorizon - 1.2), [&](double az, double e, double top) {
    Rgb rock = hex(0x161010);
    for (const Cone& k : cones) {
      const double d = azimuthDelta(az, k.azimuth);
      // The 0.92 is what the crater's 0.08 cut leaves at the cone's middle; change both together,
      // or the lava starts off the summit.
      const double peak = kHorizon - 0.8 + k.height * 0.92;
      // Lava runs down from each crater in a few threads.
      const double wobble = 0.5 * std::sin((peak - e) * 1.3 + k.azimuth);
      // Each value is the sideways drift in degrees per degree of descent. On the cone 11 high the
      // threads last 8.8 degrees, so the 0.5 one ends about 4.4 to the right.
      for (double run : {-0.25, 0.2, 0.5}) {
        const double along = peak - e;
        // Skips rock above the crater and below the reach of the lava, which also keeps the fade
        // on the colour between 0 and 1.
        if (along < 0 || along > k.height * 0.8) continue;
        const double x = d - run * along - wobble * 0.3;
        if (std::fabs(x) < 0.16) rock = lerp(rock, hex(0xff6a20), 0.9 * (1 - along / (k.height * 0.8)));
      }
    }
    return lerp(rock, hex(0x4a1a10), smoothstep(top - 0.4, top, e) * 0.5);
  });
  for (const Cone& k : cones) {
    // Serves as the craters' glow: radius 0 leaves no disc to show, and a horizon at -90 cuts
    // nothing away. It follows the silhouette because the light has to fall on the rock as well as
    // on the smoke.
    addSun(c, {.azimuth = k.azimuth, .elevation = kHorizon - 0.8 + k.height * 0.95, .radius = 0, .disc = hex(0xff8030),
               .glow = hex(0xff6020), .glowRadius = 1.6, .glowAmount = 0.8, .halo = hex(0xff4010), .haloRadius = 6,
               .haloAmount = 0.25},
           level(-90));
  }
  addHorizonGlow(c, horizon, hex(0xff5018), 0.2, 2, 3);
}

// Stage 11: a smoggy brown sunset behind factories and their chimneys.
void paintIndustrial(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xd89050)}, {3, hex(0xb07048)}, {10, hex(0x7a5448)}, {28, hex(0x4a3c44)}, {88, hex(0x2c2630)}},
           horizon);
  addSun(c, {.azimuth = 14, .elevation = 5, .radius = 2.6, .disc = hex(0xff9a58), .glow = hex(0xff8040),
             .glowRadius = 4, .glowAmount = 0.45, .halo = hex(0xe07040), .haloRadius = 22, .haloAmount = 0.3},
         horizon);
  addClouds(c, {.low = 3, .high = 26, .period = 3, .squash = 7, .coverage = 0.45, .softness = 0.2,
                .lit = hex(0xa8704c), .shade = hex(0x4a3a3a), .alpha = 0.7, .horizonFade = 4, .layer = 161},
            horizon);
  paintGround(c, {.byDepth = {{0, hex(0x8a6a50)}, {2, hex(0x5e5044)}, {10, hex(0x4a4238)}, {25, hex(0x443e36)}},
                  .patch = hex(0x3a4038), .patchAmount = 0.4, .patchPeriod = 18, .layer = 163},
              horizon);
  // Works along the horizon: halls with saw-tooth roofs, a few chimneys each, tanks and
  // sheds between them, smoke drifting off to the right.
  struct Works {
    double left, right, height;
    // Parallel lists: tops[i] is the elevation of chimneys[i] on the dome, not its height above
    // the hall.
    std::vector<double> chimneys, tops;
  };
  std::vector<Works> works;
  // A fixed seed gives the same works every time. The draws are taken in sequence, so adding or
  // removing one changes everything laid out after it.
  toolkit::Prng rng(165);
  for (double az = -88; az < 84;) {
    Works w;
    w.left = az;
    // Clamped to 89 so that no hall crosses the texture's edge, since the profile below compares
    // az with left and right without wrapping.
    w.right = std::min(az + rng.range(5, 11), 89.0);
    w.height = rng.range(1.2, 2.6);
    const int count = 1 + static_cast<int>(rng.range(0, 3));
    for (int k = 0; k < count; ++k) {
      w.chimneys.push_back(w.left + (w.right - w.left) * rng.range(0.15, 0.85));
      w.tops.push_back(kHorizon + rng.range(4.5, 9.5));
    }
    works.push_back(w);
    az = w.right + rng.range(3, 9);
  }
  const Profile skyline = [&](double a) {
    // Brings the azimuth back to the half turn in which the works were laid out.
    const double az = azimuthDelta(a, 0);
    double top = kHorizon - 0.6 + 0.45 * fractalNoise((az + 90) / 180 * 60, 0.5, 60, 2, 0.5, 167);  // sheds
    for (const Works& w : works) {
      if (az >= w.left && az < w.right) {
        // One tooth every 1 / 1.6 = 0.625 degrees, each rising by 0.4 from left to right and then
        // dropping sheer.
        const double tooth = std::fmod((az - w.left) * 1.6, 1.0);
        top = std::max(top, kHorizon - 0.6 + w.height + 0.4 * tooth);
      }
      for (std::size_t i = 0; i < w.chimneys.size(); ++i) {
        const double d = std::fabs(az - w.chimneys[i]);
        // The top loses 0.6 per degree off the axis, 0.27 at the edge, which gives the chimney a
        // slightly pointed lip.
        if (d < 0.45) top = std::max(top, w.tops[i] - d * 0.6);
      }
    }
    for (double at : {-52.0, 8.0, 61.0}) {  // gas holders
      const double d = azimuthDelta(az, at) / 2.2;
      // Half an ellipse 2.2 degrees to each side and 2 high; the test on d keeps the root's
      // argument positive.
      if (std::fabs(d) < 1) top = std::max(top, kHorizon - 0.6 + 2.0 * std::sqrt(1 - d * d));
    }
    return top;
  };
  // Counts on across all the works, so that no two plumes are given the same layer.
  std::uint32_t plumeLayer = 173;
  for (const Works& w : works) {
    for (std::size_t i = 0; i < w.chimneys.size(); ++i) {
      addPlume(c, {.azimuth = w.chimneys[i], .elevation = w.tops[i], .height = 18, .width = 0.7, .spread = 0.4,
                   .drift = 0.6, .colour = hex(0x7a6458), .alpha = 0.8, .layer = plumeLayer++});
    }
  }
  addSilhouette(c, skyline, level(kHorizon - 1.2), [&](double a, double e, double top) {
    const double az = azimuthDelta(a, 0);
    for (const Works& w : works) {
      for (std::size_t i = 0; i < w.chimneys.size(); ++i) {
        // Two red bands under each chimney's lip.
        const double below = w.tops[i] - e;
        // The 0.45 repeats the chimney's half-width in skyline. Tops start at 6.5, so the lower
        // band ends no lower than 4.8, above the highest hall at 4.4, and never marks a roof.
        if (std::fabs(az - w.chimneys[i]) < 0.45 && ((below > 0.4 && below < 0.75) || (below > 1.4 && below < 1.7)))
          return hex(0x7a3028);
      }
    }
    // Hashes cells 0.1 degrees wide and 0.25 high, so a lamp fills a small block. Adding 90 keeps
    // the value from going negative, which the conversion to unsigned could not take.
    const double lamp = toolkit::hash01(static_cast<std::uint32_t>((az + 90) * 10) * 977u +
                                        static_cast<std::uint32_t>(e * 4) * 131u + 179u);
    // The limit of kHorizon + 2.5 = 4.5 admits halls, sheds and gas holders but shuts out the
    // chimneys, whose columns reach above 6.
    if (top - e > 0.5 && top < kHorizon + 2.5 && lamp < 0.05) return hex(0xffc070);
    return hex(0x2a2220);
  });
}

// Stage 12: high above a sea of cloud, the sky a deep blue and the sun bright.
void paintSkyPlatforms(SkyCanvas& c) {
  const Profile horizon = level(kHorizon);
  paintSky(c, {{0, hex(0xd4e6fa)}, {2, hex(0x9ac2f0)}, {10, hex(0x5a92e0)}, {30, hex(0x2a62c4)}, {88, hex(0x0e2e86)}},
           horizon);
  addSun(c, {.azimuth = 28, .elevation = 13, .radius = 1.8, .disc = hex(0xffffff), .glow = hex(0xfffbf0),
             .glowRadius = 5, .glowAmount = 0.7, .halo = hex(0xf0f6ff), .haloRadius = 25, .haloAmount = 0.3},
         horizon);
  addClouds(c, {.low = 10, .high = 50, .period = 4, .squash = 7, .coverage = 0.2, .softness = 0.14,
                .lit = hex(0xffffff), .shade = hex(0xd0e0f4), .alpha = 0.5, .horizonFade = 4, .layer = 181},
            horizon);
  // Takes the place of the ground layer, filling everything below the horizon with cloud.
  paintCloudSea(c, {.lit = hex(0xfdfeff), .shadow = hex(0x9fb2d0), .haze = hex(0xd6e6f8), .hazeDepth = 4,
                    .period = 10, .layer = 183},
                horizon);
  // Cloud towers rising out of the deck far off.
  const Profile towers = hills(kHorizon - 1.0, 5.5, 6, 5, 185);
  // The clamp keeps the top at 1.0 or higher, 0.2 above the foot, so a thin bank of cloud joins
  // the towers where the noise sinks.
  addSilhouette(c, [towers](double az) { return std::max(towers(az), kHorizon - 0.5) - 0.5; }, level(kHorizon - 1.2),
                [towers](double az, double e, double top) {
                  // The sun is to the right, so cloud rising to the right is the shaded side. The
                  // difference uses the unclamped profile; lowering it by a constant would not
                  // change it.
                  const double slope = towers(az + 0.3) - towers(az - 0.3);
                  const double puff = fractalNoise((az + 90) / 180 * 120, e * 0.9, 120, 3, 0.5, 187);
                  // Slope gives up to 0.7 of the shade and the puffs the other 0.3, so the sunlit
                  // sides are still modelled.
                  Rgb col = lerp(hex(0xffffff), hex(0xb8c8e0), smoothstep(-0.1, 0.4, slope) * 0.7 + puff * 0.3);
                  // Haze builds downward, from nothing at the top to half the colour 4 degrees
                  // below, so the towers melt into the deck.
                  return lerp(col, hex(0xdce8f8), 0.5 * (1 - smoothstep(top - 4, top, e)));
                },
                0.95);
}

}  // namespace sky
