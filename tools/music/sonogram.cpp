/*
 * Draws a sound as a picture: for each pixel column it cuts a windowed slice of samples around the
 * column's moment, turns it into a spectrum with fft, and colours the upper 300 rows by loudness
 * through heat. The 60 rows beneath show the column's peak level. White ticks go on last, since
 * they overwrite pixels already painted. writePreview stands apart and saves an image only when an
 * environment variable names a directory.
 */
#include "sonogram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>

#include "dsp.h"

namespace sound {
namespace {

constexpr int kHeight = 300;  // spectrum rows
constexpr int kWaveHeight = 60;
constexpr double kLowHz = 30.0, kHighHz = 18000.0;

// Transforms in place by radix-2 steps, so the length has to be a power of two; sonogram passes
// 256, 512 or 2048. The first loop puts the elements in bit-reversed order (with n = 8, index 1
// swaps with 4), which the butterflies below rely on.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2.0 * kPi / static_cast<double>(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// Dark blue through magenta and orange to pale yellow.
void heat(double v, std::uint8_t* px) {
  v = std::clamp(v, 0.0, 1.0);
  const double r = std::clamp(1.6 * v, 0.0, 1.0), g = std::clamp(1.8 * v - 0.7, 0.0, 1.0),
               b = std::clamp(0.35 + 1.2 * v - 1.6 * v * v + 1.4 * std::max(0.0, v - 0.8), 0.0, 1.0);
  px[0] = static_cast<std::uint8_t>(r * 255);
  px[1] = static_cast<std::uint8_t>(g * 255);
  px[2] = static_cast<std::uint8_t>(b * 255);
  px[3] = 255;
}

}  // namespace

toolkit::Image sonogram(const std::vector<std::int16_t>& samples, int channels, double pixelsPerSecond) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  const double seconds = static_cast<double>(frames) / kRate;
  // Short effects want sharp timing, minutes of music sharp pitch.
  const int kFft = seconds < 0.3 ? 256 : seconds < 2.0 ? 512 : 2048;
  // At least 64 columns even for a tiny sound; those beyond its end are painted as silence.
  const int width = std::max(64, static_cast<int>(std::ceil(seconds * pixelsPerSecond)));
  toolkit::Image img(width, kHeight + kWaveHeight);
  auto mono = [&](std::size_t i) {
    double s = 0;
    for (int c = 0; c < channels; ++c) s += samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    return s / (32768.0 * channels);
  };
  std::vector<double> window(static_cast<std::size_t>(kFft));
  for (int i = 0; i < kFft; ++i) window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2 * kPi * i / (kFft - 1));
  std::vector<std::complex<double>> buf(static_cast<std::size_t>(kFft));
  std::vector<double> mag(static_cast<std::size_t>(kFft / 2));
  for (int x = 0; x < width; ++x) {
    const double centre = (x + 0.5) / pixelsPerSecond * kRate;
    const long start = static_cast<long>(centre) - kFft / 2;
    for (int i = 0; i < kFft; ++i) {
      const long at = start + i;
      // Slices at either edge reach outside the sound and read zeros there. The sign test has to
      // come before the unsigned cast.
      const double s = (at >= 0 && static_cast<std::size_t>(at) < frames) ? mono(static_cast<std::size_t>(at)) : 0.0;
      buf[static_cast<std::size_t>(i)] = {s * window[static_cast<std::size_t>(i)], 0.0};
    }
    fft(buf);
    // The Hann window halves the sum and a real sine splits between two mirrored bins, so dividing
    // by a quarter of the length brings a full-scale sine to about 1, or 0 dB.
    for (int k = 0; k < kFft / 2; ++k) mag[static_cast<std::size_t>(k)] = std::abs(buf[static_cast<std::size_t>(k)]) / (kFft / 4.0);
    for (int y = 0; y < kHeight; ++y) {
      // Row y covers a band of the log axis; take the strongest bin in it.
      const double f0 = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(kHeight - 1 - y) / kHeight);
      const double f1 = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(kHeight - y) / kHeight);
      // Low rows are narrower than a bin, so neighbours show the same one: with 2048 points a bin
      // is about 21.5 Hz wide and 30 Hz falls in bin 1.
      const int k0 = static_cast<int>(f0 * kFft / kRate);
      int k1 = static_cast<int>(f1 * kFft / kRate);
      k1 = std::max(k1, k0);
      double m = 0;
      for (int k = k0; k <= k1 && k < kFft / 2; ++k) m = std::max(m, mag[static_cast<std::size_t>(k)]);
      const double db = 20.0 * std::log10(m + 1e-9);
      // -95 dB maps to 0 and -5 dB to 1. Silence gives -180 dB, as the 1e-9 keeps the logarithm
      // finite, and heat clamps it.
      heat((db + 95.0) / 90.0, &img.rgba[(static_cast<std::size_t>(y) * width + x) * 4]);
    }
    // The waveform strip: the peak of the column's samples, above and below a centre line.
    const long a = static_cast<long>(x / pixelsPerSecond * kRate), b = static_cast<long>((x + 1) / pixelsPerSecond * kRate);
    double peak = 0;
    for (long i = a; i < b && static_cast<std::size_t>(i) < frames; ++i) peak = std::max(peak, std::fabs(mono(static_cast<std::size_t>(i))));
    // A peak of 1 gives 29, lighting rows 1 to 59 of the strip; silence still leaves the centre
    // row lit.
    const int half = kWaveHeight / 2, h = static_cast<int>(peak * (half - 1));
    for (int y = 0; y < kWaveHeight; ++y) {
      std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(kHeight + y) * width + x) * 4];
      const bool on = std::abs(y - half) <= h;
      px[0] = on ? 120 : 16;
      px[1] = on ? 230 : 16;
      px[2] = on ? 140 : 24;
      px[3] = 255;
    }
  }
  // Ticks: every second along the top (every tenth second for short sounds), and the
  // octaves of A (55, 110 ... 14080 Hz) at the left edge.
  const double tick = seconds < 3 ? 0.1 : 1.0;
  for (double t = 0; t * pixelsPerSecond < width; t += tick) {
    const int x = static_cast<int>(t * pixelsPerSecond);
    for (int y = 0; y < 6; ++y) std::fill_n(&img.rgba[(static_cast<std::size_t>(y) * width + x) * 4], 3, 255);
  }
  for (double f = 55.0; f < kHighHz; f *= 2) {
    // The inverse of the row bands above: 55 Hz lies 0.095 of the way up the log axis, 28 rows, so
    // its mark lands on row 271.
    const int y = kHeight - 1 - static_cast<int>(std::log(f / kLowHz) / std::log(kHighHz / kLowHz) * kHeight);
    for (int x = 0; x < 8 && x < width; ++x) std::fill_n(&img.rgba[(static_cast<std::size_t>(y) * width + x) * 4], 3, 255);
  }
  return img;
}

// An empty variable counts as unset, and `name` goes into the path unchanged.
bool writePreview(const std::string& name, const toolkit::Image& image) {
  const char* dir = std::getenv("VT_PREVIEW_DIR");
  if (dir == nullptr || *dir == '\0') return true;
  return toolkit::writePng(std::string(dir) + "/" + name + ".png", image);
}

}  // namespace sound
