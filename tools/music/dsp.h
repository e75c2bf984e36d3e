#pragma once
// The building blocks of our synthesis, shared by the music renderer and the sound effects:
// a noise source, a state-variable filter, a one-pole smoother and the table-free
// oscillators. Everything is plain double arithmetic with no state outside the objects, so a
// render gives the same samples on every run.
#include <cmath>
#include <cstdint>

namespace sound {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// White noise in [-1, 1) from xorshift32: a fixed start gives a fixed sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t noiseKey) : s_(noiseKey * 2654435761u + 0x6D2B79F5u) {
    if (s_ == 0) s_ = 1;
  }
  double next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<double>(s_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t s_;
};

// Chamberlin state-variable filter (two integrators); run twice per sample at half the step, so
// it stays stable up to about 14 kHz. low/band/high are the three outputs.
struct Svf {
  double low = 0, band = 0, high = 0;
  void run(double in, double cutoffHz, double resonance /* 0 = none .. 1 = self-oscillating */) {
    // 2 sin(x) by its series: x stays below 1, where five terms are exact to 2e-4.
    const double x = kPi * std::fmin(cutoffHz, kRate / 3.2) / kRate, x2 = x * x;
    double f = 2.0 * x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0)));
    const double q = 2.0 - 2.0 * std::fmin(resonance, 0.97);
    f *= 0.5;
    for (int i = 0; i < 2; ++i) {
      low += f * band;
      high = in - low - q * band;
      band += f * high;
    }
  }
};

// One-pole low-pass: y follows x with a time constant; used for DC blocking and smoothing.
struct OnePole {
  double y = 0;
  double run(double x, double coefficient) { return y += coefficient * (x - y); }
};
inline double onePoleCoefficient(double cutoffHz) { return 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate); }

// Band-limited enough for our purposes: a naive saw with a polyBLEP correction at the wrap.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
inline double sawAt(double phase, double dt) { return 2.0 * phase - 1.0 - polyBlep(phase, dt); }
inline double squareAt(double phase, double dt, double width = 0.5) {
  double p2 = phase + (1.0 - width);
  p2 -= std::floor(p2);
  return sawAt(phase, dt) - sawAt(p2, dt);
}
inline double triangleAt(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

// exp(-t / tau) at t = 0, 1/rate, 2/rate ...: a running product instead of an exp a sample.
class Decay {
 public:
  explicit Decay(double tauSeconds) : k_(std::exp(-1.0 / (tauSeconds * kRate))) {}
  double next() {
    const double r = v_;
    v_ *= k_;
    return r;
  }

 private:
  double v_ = 1.0, k_;
};

// A saturator shaped like tanh (the Pade form, exact to 2 % and reaching ±1 at ±3), for the
// drive of the bass and guitar, where a true tanh a sample is the renderer's largest cost.
inline double softClip(double x) {
  if (x <= -3.0) return -1.0;
  if (x >= 3.0) return 1.0;
  const double x2 = x * x;
  return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double dbGain(double db) { return std::pow(10.0, db / 20.0); }

// Attack-decay-sustain-release amplitude at time t (seconds) of a note held for `held` seconds.
struct Adsr {
  double attack = 0.002, decay = 0.1, sustain = 0.7, release = 0.05;
  double at(double t, double held) const {
    auto gate = [&](double u) {
      if (u < attack) return u / attack;
      u -= attack;
      if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
      return sustain;
    };
    if (t < held) return gate(t);
    const double r = t - held;
    if (r >= release) return 0.0;
    return gate(held) * (1.0 - r / release);
  }
  double length(double held) const { return held + release; }
};

}  // namespace sound
