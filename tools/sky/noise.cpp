/*
 * Builds repeatable 2D noise by hashing integer grid points and blending between them, then sums
 * octaves of it in a plain and a ridged form. The pattern repeats in x every `period` cells but
 * not in y.
 */
#include "sky/noise.h"

#include <cmath>

#include "toolkit/random.h"

namespace sky {
namespace {

double lattice(int x, int y, std::uint32_t layer) {
  const std::uint32_t key = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                            layer * 0xCB1AB31Fu;
  return toolkit::hash01(key);
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// C++ remainders keep the sign of i: -1 % 8 is -1, which becomes 7.
int wrap(int i, int period) {
  const int m = i % period;
  return m < 0 ? m + period : m;
}

}  // namespace

double valueNoise(double x, double y, int period, std::uint32_t layer) {
  if (period < 1) period = 1;
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = smooth(x - fx), ty = smooth(y - fy);
  // With period 4, x = 3.5 blends columns 3 and 0, closing the seam.
  const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
  const double a = lattice(x0, iy, layer), b = lattice(x1, iy, layer);
  const double c = lattice(x0, iy + 1, layer), d = lattice(x1, iy + 1, layer);
  const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, int period, int octaves, double falloff, std::uint32_t layer) {
  double sum = 0, weight = 1, total = 0;
  for (int k = 0; k < octaves; ++k) {
    sum += weight * valueNoise(x, y, period, layer + 101u * k);
    total += weight;
    weight *= falloff;
    x *= 2;
    y *= 2;
    // Doubling the period along with x keeps every octave repeating over the same original width.
    period *= 2;
  }
  return total > 0 ? sum / total : 0;
}

double ridgedNoise(double x, double y, int period, int octaves, double falloff, std::uint32_t layer) {
  double sum = 0, weight = 1, total = 0;
  for (int k = 0; k < octaves; ++k) {
    const double n = valueNoise(x, y, period, layer + 131u * k);
    // Folds the noise about its middle: 0.5 gives a crest of 1, 0.25 gives 0.5, and 0 or 1 gives
    // 0.
    sum += weight * (1.0 - std::fabs(2.0 * n - 1.0));
    total += weight;
    weight *= falloff;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace sky
