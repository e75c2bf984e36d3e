/*
 * Measures how loud a stereo recording sounds as one number. Each channel runs through a shelf and
 * then a high-pass filter, and the filtered energy is averaged over 100 ms steps. Four
 * neighbouring steps make a block, and two rounds of gating drop the quiet blocks before the mean
 * is turned into decibels.
 */
#include "loudness.h"

#include <cmath>
#include <cstddef>

#include "dsp.h"

namespace sound {
namespace {

// A second-order filter with its coefficients already divided by a0. z1 and z2 carry the past from
// sample to sample, so every channel and stage needs its own object.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages, designed for 44.1 kHz from their analogue prototypes (the
// shelf of +4 dB above about 1.7 kHz and the high-pass at 38 Hz).
Biquad shelf() {
  const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / kRate), vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}
Biquad highPass() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / kRate), a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

}  // namespace

double integratedLoudness(const std::vector<float>& samples) {
  const std::size_t frames = samples.size() / 2;
  const std::size_t step = kRate / 10;  // 100 ms: a block is four steps
  std::vector<double> stepEnergy;
  Biquad s[2] = {shelf(), shelf()}, h[2] = {highPass(), highPass()};
  double acc = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double y = h[c].run(s[c].run(samples[2 * i + static_cast<std::size_t>(c)]));
      // Both channels add to one sum that is divided by frames alone, so the result is the sum of
      // the two channels' mean squares.
      acc += y * y;
    }
    // A last step shorter than 100 ms is dropped.
    if (++n == step) {
      stepEnergy.push_back(acc / static_cast<double>(step));
      acc = 0;
      n = 0;
    }
  }
  std::vector<double> blocks;
  for (std::size_t i = 3; i < stepEnergy.size(); ++i)
    blocks.push_back((stepEnergy[i] + stepEnergy[i - 1] + stepEnergy[i - 2] + stepEnergy[i - 3]) / 4.0);
  // The tiny addend keeps log10 finite for a silent block.
  auto lufs = [](double e) { return -0.691 + 10.0 * std::log10(e + 1e-30); };
  auto gatedMean = [&](double gate) {
    double sum = 0;
    std::size_t count = 0;
    for (double b : blocks)
      if (lufs(b) > gate) {
        sum += b;
        ++count;
      }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  // Reached when no block passes the gate, including input under 400 ms, which yields no block at
  // all.
  if (absolute <= 0) return -70.0;
  // The relative gate comes from the mean of the blocks that passed the first: a mean of -14 puts
  // it at -24.
  return lufs(gatedMean(lufs(absolute) - 10.0));
}

}  // namespace sound
