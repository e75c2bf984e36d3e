/*
 * Generates skylines and paints smoke, lightning, rain, aurora, nebulae and a cloud deck straight
 * onto a SkyCanvas. makeSkyline produces a sorted list of buildings that buildingAt searches,
 * skylineTop shapes into a roof line and litWindow fills with windows. The painters visit texels,
 * work out a strength from noise and distance, and then blend over or add to what is already
 * there, so the order in which a sky calls them shows in the result. Randomness comes from the
 * layer numbers, which makes each feature repeatable.
 */
#include "sky/sky_features.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sky/noise.h"
#include "toolkit/random.h"

namespace sky {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Maps -90..90 degrees to 0..period, so the two edges of the texture land on the same lattice cell
// and the noise joins there.
double noiseX(double azimuth, int period) { return (azimuth + 90.0) / 180.0 * period; }

// The logarithm of the distance along a plane: about 4.96 at the horizon end of the clamp, 0 at 45
// degrees, negative below that. The lower clamp keeps the tangent away from zero.
double planeDepth(double degreesFromHorizon) {
  const double e = std::clamp(degreesFromHorizon, 0.4, 89.0) * kDegree;
  return std::log(1.0 / std::tan(e));
}

// Azimuth wrapped into -90..90, the texture's half turn.
double wrapped(double az) { return azimuthDelta(az, 0); }

}  // namespace

// Walks from left to right, so the buildings come out sorted by azimuth and never overlap, which
// buildingAt's binary search relies on. One generator feeds every choice in turn: adding, dropping
// or moving a draw changes all the buildings after it.
std::vector<Building> makeSkyline(const SkylineStyle& style) {
  std::vector<Building> out;
  toolkit::Prng rng(style.layer);
  // A narrow gap stays open where the texture repeats, so no building is cut in two there.
  constexpr double kSeamGap = 0.4;
  double az = -90 + kSeamGap;
  std::uint32_t id = style.layer * 977u;
  while (az < 90 - kSeamGap - style.minWidth) {
    const double w = rng.range(style.minWidth, style.maxWidth);
    const double gap = rng.range(0, 1) < style.gapChance ? rng.range(0.2, 1.2) : 0.0;
    // The last building is cut off at the seam gap. A gap can even put left beyond right: with
    // minWidth 0.6, az 88.9 and gap 1.2 give left 90.1 and right 89.6. Such a building is dropped
    // below, and az = right then ends the loop.
    const double left = az + gap, right = std::min(left + w, 90.0 - kSeamGap);
    // Towers gather around the centres; the outskirts stay low.
    double pull = 0.25;
    for (double c : style.centres) {
      const double d = azimuthDelta((left + right) / 2, c);
      // The nearest centre decides, as the pulls are not summed. At centreWidth degrees from a
      // centre the pull is exp(-0.5), about 0.61.
      pull = std::max(pull, std::exp(-d * d / (2 * style.centreWidth * style.centreWidth)));
    }
    const double r = rng.range(0, 1);
    Building b;
    b.left = left;
    b.right = right;
    // The power favours low buildings. With the default heights, base 0 and full pull, r = 0.5
    // gives 0.8 + 5.2 * 0.38, about 2.8 degrees. The top includes the base, so a height is top
    // minus base.
    b.top = style.base + style.minHeight + (style.maxHeight - style.minHeight) * pull * std::pow(r, 1.4);
    const double kind = rng.range(0, 1);
    // Only buildings taller than 45% of maxHeight get a shaped roof: 30% a mast, 25% a narrower
    // block, 15% a spire, the rest flat.
    b.roof = b.top - style.base > style.maxHeight * 0.45 ? (kind < 0.3 ? 1 : kind < 0.55 ? 2 : kind < 0.7 ? 3 : 0)
                                                         : 0;
    b.id = ++id;
    // Comes after the roof is chosen, so a collapsed tower keeps its roof kind. The extra draw
    // happens only when broken is above zero.
    if (style.broken > 0 && rng.range(0, 1) < style.broken * 0.3) b.top = style.base + (b.top - style.base) * 0.3;
    if (right > left) out.push_back(b);
    az = right;
  }
  return out;
}

// Finds the first building that starts beyond the azimuth and steps back one. Spans are half open,
// so a shared wall belongs to the building on its right. The pointer leads into `skyline` and
// lasts only while that vector is unchanged.
const Building* buildingAt(const std::vector<Building>& skyline, double azimuth) {
  const double az = wrapped(azimuth);
  auto it = std::upper_bound(skyline.begin(), skyline.end(), az,
                             [](double a, const Building& b) { return a < b.left; });
  if (it == skyline.begin()) return nullptr;
  --it;
  return az < it->right ? &*it : nullptr;
}

double skylineTop(const std::vector<Building>& skyline, const SkylineStyle& style, double azimuth) {
  const Building* b = buildingAt(skyline, azimuth);
  // One degree under the base, so a fill from the base up to this top covers nothing in a gap.
  if (b == nullptr) return style.base - 1;
  const double az = wrapped(azimuth);
  const double w = b->right - b->left, mid = (b->left + b->right) / 2, h = b->top - style.base;
  double top = b->top;
  switch (b->roof) {
    case 1:  // a mast in the middle
      if (std::fabs(az - mid) < 0.06) top += h * 0.35;
      break;
    case 2:  // the upper block is narrower
      if (std::fabs(az - mid) > w * 0.3) top -= h * 0.18;
      break;
    case 3:  // a spire
      top += h * 0.3 * std::max(0.0, 1.0 - std::fabs(az - mid) / (w * 0.25));
      break;
    default: break;
  }
  if (style.broken > 0) {
    // Ruins: jagged tops, bitten down by a coarse noise.
    const double bite = fractalNoise(noiseX(az, 160), b->id * 0.37, 160, 3, 0.6, style.layer + 3);
    top -= h * style.broken * 0.6 * smoothstep(0.3, 0.8, bite);
  }
  return top;
}

// Cells are counted from the building's left wall and down from b.top, not from the shaped or
// ruined roof that skylineTop returns.
bool litWindow(const Building& b, double azimuth, double elevation, double share, double cellW, double cellH) {
  const double az = wrapped(azimuth);
  const double u = (az - b.left) / cellW, v = (b.top - elevation) / cellH;
  // Leaves a margin at both walls and under the roof. It also makes u and v positive, which the
  // conversions to unsigned below need.
  if (u < 0.5 || v < 0.6 || az > b.right - cellW * 0.5) return false;
  const double fu = u - std::floor(u), fv = v - std::floor(v);
  // The pane fills the middle 60% of the cell's width and the middle half of its height.
  if (fu < 0.2 || fu > 0.8 || fv < 0.25 || fv > 0.75) return false;
  // Hashing the cell's indices with the building's id gives every texel of a window the same
  // answer.
  const auto key = static_cast<std::uint32_t>(std::floor(u)) * 7919u + static_cast<std::uint32_t>(std::floor(v)) * 104729u;
  return toolkit::hash01(key ^ (b.id * 2654435761u)) < share;
}

void addPlume(SkyCanvas& canvas, const Plume& p) {
  const double span = p.width + p.spread * p.height + std::fabs(p.drift) * p.height + 1;
  const double x0 = canvas.columnOf(p.azimuth);
  const int half = static_cast<int>(span / canvas.texelAzimuth()) + 2;
  for (int y = 0; y < canvas.height(); ++y) {
    const double rise = canvas.elevation(y) - p.elevation;
    if (rise < -0.3 || rise > p.height) continue;
    // A negative rise would make the fractional power below NaN.
    const double r = std::max(rise, 0.0);
    const double centre = p.azimuth + p.drift * std::pow(r, 1.3);
    const double w = p.width + p.spread * r;
    for (int dx = -half; dx <= half; ++dx) {
      const int x = ((static_cast<int>(std::lround(x0)) + dx) % canvas.width() + canvas.width()) % canvas.width();
      const double az = canvas.azimuth(x);
      const double d = azimuthDelta(az, centre) / w;
      // Beyond 2.5 widths the Gaussian is under 0.0001, so the noise is not worth computing.
      if (std::fabs(d) > 2.5) continue;
      const double billow = fractalNoise(noiseX(az, 90), canvas.elevation(y) * 0.45, 90, 4, 0.55, p.layer);
      // A soft cross-section, broken up by the noise, which is raised near the source to keep the
      // foot dense. The last two factors fade out the upper half and feather the foot from 0.3
      // degrees below the source.
      const double density = std::exp(-d * d * 1.5) * smoothstep(0.25, 0.6, billow + 0.25 * std::exp(-r / 3)) *
                             (1.0 - smoothstep(p.height * 0.5, p.height, r)) * smoothstep(-0.3, 0.2, rise);
      canvas.blend(x, y, lerp(p.colour, p.colour * 1.35, billow), density * p.alpha);
    }
  }
}

void addBolt(SkyCanvas& canvas, const Bolt& bolt) {
  toolkit::Prng rng(bolt.layer);
  struct Point {
    double az, el;
  };
  std::vector<std::vector<Point>> strokes;
  std::vector<Point> main{{bolt.azimuth, bolt.top}};
  while (main.back().el > bolt.bottom) {
    const Point& last = main.back();
    // Braces evaluate left to right, so the azimuth is drawn before the elevation. The new point
    // is complete before push_back can move the storage that `last` refers to.
    main.push_back({last.az + rng.range(-0.9, 0.9), last.el - rng.range(0.5, 1.6)});
  }
  // The walk may overshoot by up to 1.6 degrees, so its end is pulled back to the bottom.
  main.back().el = bolt.bottom;
  strokes.push_back(main);
  for (int k = 0; k < 2; ++k) {
    // Branches leave from the upper half of the main stroke, one to each side. The min below
    // covers a stroke of a single point.
    const std::size_t from = 1 + static_cast<std::size_t>(rng.range(0, static_cast<double>(main.size()) * 0.5));
    std::vector<Point> branch{main[std::min(from, main.size() - 1)]};
    const double side = k == 0 ? 1 : -1;
    for (int s = 0; s < 6 && branch.back().el > bolt.bottom + 1; ++s) {
      const Point& last = branch.back();
      branch.push_back({last.az + side * rng.range(0.2, 1.1), last.el - rng.range(0.4, 1.2)});
    }
    strokes.push_back(branch);
  }
  // The flash on the clouds around the bolt's root.
  const double glowEl = bolt.top;
  for (int x = 0; x < canvas.width(); ++x) {
    const double az = canvas.azimuth(x);
    for (int y = 0; y < canvas.height(); ++y) {
      const double e = canvas.elevation(y);
      if (e < bolt.bottom) continue;
      const double d = angleBetween(az, e, bolt.azimuth, glowEl);
      // At three radii the glow has fallen to about 5% of its peak.
      if (d > bolt.glowRadius * 3) continue;
      canvas.add(x, y, bolt.colour, bolt.glowAmount * std::exp(-d / bolt.glowRadius));
    }
  }
  for (std::size_t s = 0; s < strokes.size(); ++s) {
    const double width = s == 0 ? bolt.width : bolt.width * 0.6;
    const std::vector<Point>& line = strokes[s];
    for (std::size_t i = 1; i < line.size(); ++i) {
      const Point a = line[i - 1], b = line[i];
      // Rows count downwards, so the higher end gives the first row. The margins leave room for
      // the halo.
      const double y0 = canvas.rowOf(std::max(a.el, b.el)) - 3, y1 = canvas.rowOf(std::min(a.el, b.el)) + 3;
      const double xa = canvas.columnOf(a.az), xb = canvas.columnOf(b.az);
      const int xlo = static_cast<int>(std::min(xa, xb)) - 4, xhi = static_cast<int>(std::max(xa, xb)) + 5;
      for (int y = std::max(0, static_cast<int>(y0)); y <= std::min(canvas.height() - 1, static_cast<int>(y1)); ++y) {
        for (int xi = xlo; xi <= xhi; ++xi) {
          const int x = (xi % canvas.width() + canvas.width()) % canvas.width();
          // Distance to the segment, in degrees.
          const double pa = azimuthDelta(canvas.azimuth(x), a.az), pe = canvas.elevation(y) - a.el;
          const double da = azimuthDelta(b.az, a.az), de = b.el - a.el;
          // Position of the nearest point along the segment, held between its ends. Every segment
          // descends, so the divisor is never zero.
          const double t = std::clamp((pa * da + pe * de) / (da * da + de * de), 0.0, 1.0);
          const double ex = pa - t * da, ey = pe - t * de;
          const double dist = std::sqrt(ex * ex + ey * ey);
          const double core = std::exp(-(dist * dist) / (2 * width * width));
          const double halo = std::exp(-dist / (width * 6)) * 0.35;
          // Light from all segments adds up, so joints and forks shine brighter than a single
          // stretch.
          canvas.add(x, y, bolt.colour, core * 1.2 + halo);
        }
      }
    }
  }
}

void addRain(SkyCanvas& canvas, Rgb colour, double amount, double low, double high, std::uint32_t layer) {
  for (int y = 0; y < canvas.height(); ++y) {
    const double e = canvas.elevation(y);
    if (e < low || e > high) continue;
    const double band = smoothstep(low, low + 2, e) * (1.0 - smoothstep(high - 4, high, e));
    for (int x = 0; x < canvas.width(); ++x) {
      // Slanted streaks: long along the fall, thin across it. The across coordinate wraps
      // with the texture.
      const double across = x + (canvas.rowOf(e)) * 0.25;
      // Half a cell per column matches the period of half the width: 1024 columns cross 512 cells.
      const double n = valueNoise(across * 0.5, e * 0.35, canvas.width() / 2, layer);
      const double streak = smoothstep(0.62, 0.8, n);
      canvas.blend(x, y, colour, streak * amount * band);
    }
  }
}

void addAurora(SkyCanvas& canvas, const Aurora& a, const Profile& horizon) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double az = canvas.azimuth(x);
    const double h = horizon(az);
    const double X = noiseX(az, a.period);
    // The noise is recentred to -1..1, so the foot sways by at most `wave` either side of its base
    // height.
    const double foot = h + a.base + a.wave * (fractalNoise(X, 0.3, a.period, 3, 0.5, a.layer) - 0.5) * 2;
    const double presence = smoothstep(0.35, 0.6, fractalNoise(X * 0.5, 7.7, std::max(1, a.period / 2), 2, 0.5, a.layer + 5));
    const double rays = 0.35 + 0.65 * std::pow(fractalNoise(noiseX(az, 120), 0.5, 120, 3, 0.6, a.layer + 9), 2.0);
    for (int y = 0; y < canvas.height(); ++y) {
      const double e = canvas.elevation(y);
      const double above = e - foot;
      // Fades slowly upwards over `rise` but sharply below the foot, which gives the curtain a
      // crisp lower edge.
      const double k = above >= 0 ? std::exp(-above / a.rise) : std::exp(above / 0.7);
      if (k < 0.002) continue;
      const Rgb colour = lerp(a.foot, a.crown, smoothstep(0, a.rise * 1.6, above));
      // The last factor is zero at the horizon and below, so no light falls on the ground.
      canvas.add(x, y, colour, k * presence * rays * a.amount * smoothstep(h, h + 3, e));
    }
  }
}

void addNebula(SkyCanvas& canvas, const std::vector<NebulaLayer>& layers, double dust, std::uint32_t dustLayer) {
  for (int y = 0; y < canvas.height(); ++y) {
    const double e = canvas.elevation(y);
    for (int x = 0; x < canvas.width(); ++x) {
      const double az = canvas.azimuth(x);
      Rgb light{};
      for (const NebulaLayer& l : layers) {
        const double n = fractalNoise(noiseX(az, l.period), e / 180.0 * l.period * 1.6, l.period, 6, 0.55, l.layer);
        light = light + l.colour * (l.amount * std::pow(smoothstep(l.threshold, 1.0, n), 1.3));
      }
      const double lane = ridgedNoise(noiseX(az, 5), e / 180.0 * 8.0, 5, 5, 0.5, dustLayer);
      const double dim = 1.0 - dust * smoothstep(0.7, 0.92, lane);
      Rgb& t = canvas.at(x, y);
      // The dust dims what was on the canvas before as well as the new light, so stars added
      // earlier darken in the lanes and stars added later do not.
      t = (t + light) * dim;
    }
  }
}

void paintCloudSea(SkyCanvas& canvas, const CloudSea& sea, const Profile& horizon) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double az = canvas.azimuth(x);
    const double h = horizon(az);
    for (int y = 0; y < canvas.height(); ++y) {
      const double depth = h - canvas.elevation(y);
      // Rows centred slightly above the horizon stay in, since their lower part may still reach
      // below it; `cover` settles how much.
      if (depth <= -1.0) continue;
      const double d = planeDepth(std::max(depth, 0.0));
      const double X = noiseX(az, sea.period);
      const double n = fractalNoise(X, d * 2.5, sea.period, 5, 0.5, sea.layer);
      // planeDepth grows towards the horizon, so this sample lies slightly nearer the eye, and n
      // above nFar means the cloud rises away from the viewer.
      const double nFar = fractalNoise(X, d * 2.5 - 0.06, sea.period, 5, 0.5, sea.layer);
      // Billows facing the eye (rising towards the horizon) are lit, the far sides shaded.
      const double lit = clamp01(0.55 + (n - nFar) * 9.0);
      Rgb c = lerp(sea.shadow, sea.lit, lit * 0.8 + n * 0.2);
      c = lerp(sea.haze, c, smoothstep(0, sea.hazeDepth, depth));
      // Straight down the deck lies in the shade of what flies over it: a little darker, so
      // the lower edge of the view never glares.
      c = c * (1.0 - 0.32 * smoothstep(6, 30, depth));
      // The share of the row under the horizon: edges at 2 and 1 degrees with the horizon at 1.25
      // give 0.25.
      const double cover = clamp01((h - canvas.rowBottom(y)) / (canvas.rowTop(y) - canvas.rowBottom(y)));
      canvas.blend(x, y, c, cover);
    }
  }
}

}  // namespace sky
