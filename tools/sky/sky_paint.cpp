#include "sky/sky_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sky/noise.h"
#include "toolkit/random.h"

namespace sky {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The texture's width as noise cells: x wraps at `period`.
double noiseX(double azimuth, int period) { return (azimuth + 90.0) / 180.0 * period; }

// Distance along a plane above (clouds) or below (ground) the eye, as a log, so that cells
// flatten and shrink towards the horizon without the texture aliasing there.
double planeDepth(double degreesFromHorizon) {
  const double e = std::clamp(degreesFromHorizon, 0.4, 89.0) * kDegree;
  return std::log(1.0 / std::tan(e));
}

}  // namespace

Profile level(double elevation) {
  return [elevation](double) { return elevation; };
}

Rgb sampleStops(const std::vector<Stop>& stops, double at) {
  if (stops.empty()) return {};
  if (at <= stops.front().at) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (at <= stops[i].at) {
      const Stop& a = stops[i - 1];
      const Stop& b = stops[i];
      return lerp(a.colour, b.colour, smoothstep(a.at, b.at, at));
    }
  }
  return stops.back().colour;
}

void paintSky(SkyCanvas& canvas, const std::vector<Stop>& byHeight, const Profile& horizon) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double h = horizon(canvas.azimuth(x));
    for (int y = 0; y < canvas.height(); ++y) {
      const double e = canvas.elevation(y);
      canvas.at(x, y) = sampleStops(byHeight, std::max(e - h, 0.0));
    }
  }
}

void paintGround(SkyCanvas& canvas, const GroundLook& look, const Profile& horizon) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double az = canvas.azimuth(x);
    const double h = horizon(az);
    for (int y = 0; y < canvas.height(); ++y) {
      const double depth = h - canvas.elevation(y);
      if (depth <= -1.0) continue;
      Rgb c = sampleStops(look.byDepth, std::max(depth, 0.0));
      if (look.patchAmount > 0) {
        const double n = fractalNoise(noiseX(az, look.patchPeriod), planeDepth(depth) * 2.2, look.patchPeriod, 4, 0.55,
                                      look.layer);
        const double fade = smoothstep(0.3, 4.0, depth);  // the far ground is a haze
        c = lerp(c, look.patch, clamp01((n - 0.35) * 1.6) * look.patchAmount * fade);
      }
      // The row that holds the horizon takes the ground only as far as it covers it.
      const double cover = clamp01((h - canvas.rowBottom(y)) / (canvas.rowTop(y) - canvas.rowBottom(y)));
      canvas.blend(x, y, c, cover);
    }
  }
}

void paintSea(SkyCanvas& canvas, const SeaLook& look, const Profile& horizon) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double az = canvas.azimuth(x);
    const double h = horizon(az);
    for (int y = 0; y < canvas.height(); ++y) {
      const double depth = h - canvas.elevation(y);
      if (depth <= -1.0) continue;
      Rgb c = sampleStops(look.byDepth, std::max(depth, 0.0));
      const double d = planeDepth(depth);
      // Waves: cells long across the view and thin in depth.
      const double w = fractalNoise(noiseX(az, 40), d * 14.0, 40, 4, 0.55, look.layer);
      // Nearer than about 14 degrees below the horizon the texture's rows are too far apart
      // for the wave cells: there the water is a plain ramp.
      const double near = smoothstep(0.2, 6.0, depth) * (1.0 - smoothstep(9.0, 14.0, depth));
      c = lerp(c, look.crest, clamp01((w - 0.55) * 3.0) * look.waveAmount * near);
      if (look.whitecaps > 0) {
        const double caps = fractalNoise(noiseX(az, 64), d * 20.0, 64, 3, 0.5, look.layer + 9);
        c = lerp(c, look.crest, smoothstep(1.0 - look.whitecaps, 1.0 - look.whitecaps + 0.05, caps) * near * 0.8);
      }
      if (look.glitterAmount > 0) {
        const double across = azimuthDelta(az, look.glitterAzimuth);
        // The path narrows and fades towards the eye; broken by the wave cells.
        const double width = look.glitterWidth * (1.0 - 0.6 * smoothstep(0, 30, depth));
        const double path = std::exp(-across * across / (2 * width * width)) * (1.0 - smoothstep(2, 40, depth));
        const double sparkle = smoothstep(0.5, 0.8, w);
        c = c + look.glitter * (path * (0.35 + sparkle) * look.glitterAmount);
      }
      const double cover = clamp01((h - canvas.rowBottom(y)) / (canvas.rowTop(y) - canvas.rowBottom(y)));
      canvas.blend(x, y, c, cover);
    }
  }
}

void addSun(SkyCanvas& canvas, const Sun& sun, const Profile& horizon) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double az = canvas.azimuth(x);
    const double h = horizon(az);
    for (int y = 0; y < canvas.height(); ++y) {
      const double e = canvas.elevation(y);
      if (e < h - 0.5) continue;
      const double d = angleBetween(az, e, sun.azimuth, sun.elevation);
      Rgb light = sun.halo * (sun.haloAmount * std::exp(-d / sun.haloRadius));
      light = light + sun.glow * (sun.glowAmount * std::exp(-d * d / (2 * sun.glowRadius * sun.glowRadius)));
      Rgb& t = canvas.at(x, y);
      t = t + light;
      const double disc = 1.0 - smoothstep(sun.radius - 0.25, sun.radius + 0.25, d);
      // The disc is added, so it stays the brightest thing in its glow.
      if (disc > 0) t = t + sun.disc * disc;
    }
  }
}

void addStars(SkyCanvas& canvas, const Stars& stars, const Profile& horizon) {
  for (int y = 0; y < canvas.height(); ++y) {
    // Where the rows lie far apart (near the zenith and the nadir) a one-texel star would be
    // drawn as a streak: the stars keep to the rows about as tall as a texel is wide.
    if (canvas.rowTop(y) - canvas.rowBottom(y) > 1.5 * canvas.texelAzimuth()) continue;
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t key = static_cast<std::uint32_t>(y * canvas.width() + x) * 2654435761u + stars.layer;
      if (toolkit::hash01(key) >= stars.density) continue;
      const double above = canvas.elevation(y) - horizon(canvas.azimuth(x));
      const double fade = smoothstep(stars.fadeLow, stars.fadeHigh, above);
      if (fade <= 0) continue;
      const double b = std::pow(toolkit::hash01(key ^ 0x5bd1e995u), 3.0) * 0.85 + 0.15;
      const double tint = toolkit::hash01(key ^ 0x27d4eb2fu);
      const Rgb colour = tint < 0.2 ? Rgb{1.0, 0.85, 0.7} : tint > 0.8 ? Rgb{0.75, 0.85, 1.0} : Rgb{1, 1, 1};
      const double amount = b * fade * stars.brightness;
      canvas.add(x, y, colour, amount);
      if (b > 0.7) {
        // The brightest spill into their neighbours, so they survive the filtering.
        canvas.add((x + 1) % canvas.width(), y, colour, amount * 0.35);
        canvas.add((x + canvas.width() - 1) % canvas.width(), y, colour, amount * 0.35);
        canvas.add(x, y - 1, colour, amount * 0.35);
        canvas.add(x, y + 1, colour, amount * 0.35);
      }
    }
  }
}

void addClouds(SkyCanvas& canvas, const CloudLayer& clouds, const Profile& horizon) {
  const double threshold = 1.0 - clouds.coverage;
  for (int x = 0; x < canvas.width(); ++x) {
    const double az = canvas.azimuth(x);
    const double h = horizon(az);
    const double nx = noiseX(az, clouds.period);
    for (int y = 0; y < canvas.height(); ++y) {
      const double above = canvas.elevation(y) - h;
      if (above < clouds.low - 1 || above > clouds.high + 1) continue;
      const double band = smoothstep(clouds.low - 1, clouds.low + 2, above) * (1.0 - smoothstep(clouds.high - 6, clouds.high, above));
      const double ny = planeDepth(above) * clouds.squash * clouds.period / 6.0;
      const double n = fractalNoise(nx, ny, clouds.period, clouds.octaves, clouds.falloff, clouds.layer);
      // Rescale so coverage reads as the share of the sky covered.
      const double density = smoothstep(0.5 + (threshold - 0.5) * 0.5 - clouds.softness,
                                        0.5 + (threshold - 0.5) * 0.5 + clouds.softness, n);
      if (density <= 0) continue;
      // Lit from above: denser above means this texel is in the cloud's shadowed underside.
      const double nAbove = fractalNoise(nx, ny - 0.08 * clouds.squash, clouds.period, clouds.octaves, clouds.falloff,
                                         clouds.layer);
      const double lightness = clamp01(0.55 + (n - nAbove) * clouds.relief);
      Rgb c = lerp(clouds.shade, clouds.lit, lightness);
      if (clouds.rimAmount > 0) {
        const double d = angleBetween(az, above + h, clouds.sunAzimuth, clouds.sunElevation);
        c = c + clouds.rim * (clouds.rimAmount * std::exp(-d / clouds.rimRadius) * (1.0 - density * 0.6));
      }
      const double fade = smoothstep(0, clouds.horizonFade, above);
      canvas.blend(x, y, c, density * band * fade * clouds.alpha);
    }
  }
}

void addSilhouette(SkyCanvas& canvas, const Profile& top, const Profile& foot, const Shade& shade, double alpha) {
  constexpr int kSamples = 4;
  for (int x = 0; x < canvas.width(); ++x) {
    double tops[kSamples], feet[kSamples];
    for (int s = 0; s < kSamples; ++s) {
      const double az = canvas.azimuth(x - 0.5 + (s + 0.5) / kSamples);
      tops[s] = top(az);
      feet[s] = foot(az);
    }
    const double az = canvas.azimuth(x);
    const double centreTop = top(az);
    double highest = -90, lowest = 90;
    for (int s = 0; s < kSamples; ++s) {
      highest = std::max(highest, tops[s]);
      lowest = std::min(lowest, feet[s]);
    }
    for (int y = 0; y < canvas.height(); ++y) {
      const double rt = canvas.rowTop(y), rb = canvas.rowBottom(y);
      if (rb > highest || rt < lowest) continue;
      double cover = 0;
      for (int s = 0; s < kSamples; ++s) {
        const double hi = std::min(rt, tops[s]), lo = std::max(rb, feet[s]);
        if (hi > lo) cover += (hi - lo) / (rt - rb);
      }
      cover /= kSamples;
      if (cover <= 0) continue;
      canvas.blend(x, y, shade(az, canvas.elevation(y), centreTop), cover * alpha);
    }
  }
}

Profile hills(double base, double height, int period, int octaves, std::uint32_t layer) {
  return [=](double az) { return base + height * fractalNoise(noiseX(az, period), 0.5, period, octaves, 0.5, layer); };
}

Profile peaks(double base, double height, int period, int octaves, std::uint32_t layer) {
  return [=](double az) {
    const double r = ridgedNoise(noiseX(az, period), 0.5, period, octaves, 0.5, layer);
    return base + height * r * r;
  };
}

void addHorizonGlow(SkyCanvas& canvas, const Profile& horizon, Rgb colour, double amount, double above,
                    double below) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double h = horizon(canvas.azimuth(x));
    for (int y = 0; y < canvas.height(); ++y) {
      const double d = canvas.elevation(y) - h;
      const double k = d >= 0 ? std::exp(-d / above) : std::exp(d / below);
      canvas.add(x, y, colour, amount * k);
    }
  }
}

}  // namespace sky
