#include "effects.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace sfx {
namespace {

using sound::kPi;
using sound::kRate;
using sound::Noise;
using sound::Svf;

std::vector<double> buffer(double seconds) { return std::vector<double>(static_cast<std::size_t>(seconds * kRate), 0.0); }
double tOf(std::size_t i) { return static_cast<double>(i) / kRate; }
// A 0.3 ms rise: fast enough to start at once, slow enough not to click.
double rise(double t) { return std::min(1.0, t / 0.0003); }

// Sine sweep with an exponential glide from f0 to f1 (time constant tau).
struct Glide {
  double phase = 0;
  double next(double t, double f0, double f1, double tau) {
    const double f = f1 + (f0 - f1) * std::exp(-t / tau);
    phase += f / kRate;
    phase -= std::floor(phase);
    return phase;
  }
};

// An explosion: a pitched-down thump, filtered noise whose cutoff falls, and crackle.
void blast(std::vector<double>& s, double at, double length, double size, unsigned noiseKey) {
  Noise n(noiseKey), crackle(noiseKey + 7);
  Svf f, lowRumble;
  Glide g;
  const std::size_t from = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = from; i < s.size() && tOf(i - from) < length; ++i) {
    const double t = tOf(i - from);
    const double thump = std::sin(2 * kPi * g.next(t, 140 * size, 38, 0.06)) * std::exp(-t / (0.18 * size));
    f.run(n.next(), 300 + 3200 * std::exp(-t / (0.12 * size)), 0.15);
    lowRumble.run(n.next(), 160, 0.3);
    const double body = f.low * std::exp(-t / (0.35 * size)) + 1.4 * lowRumble.low * std::exp(-t / (0.6 * size));
    const double c = crackle.next();
    const double spark = (std::fabs(c) > 0.985 ? c : 0.0) * std::exp(-t / (0.25 * size)) * 0.8;
    s[i] += rise(t) * (0.9 * thump + 1.1 * body + spark);
  }
}

std::vector<double> vulcan() {
  // A short, dry shot: a falling square blip over a noise snap, gone in 48 ms so twenty a
  // second never smear into a drone; its highs are rolled off to spare the ear.
  auto s = buffer(0.048);
  Noise n(11);
  Svf f, tone;
  Glide g;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    const double p = g.next(t, 1500, 420, 0.012);
    const double sq = p < 0.5 ? 1.0 : -1.0;
    f.run(n.next(), 2800, 0.3);
    tone.run(sq, 3000, 0.1);
    s[i] = rise(t) * (0.55 * tone.low * std::exp(-t / 0.014) + 0.8 * f.band * std::exp(-t / 0.007));
  }
  return s;
}

std::vector<double> pmissile() {
  // Ignition thump, then a whoosh of noise whose band rises as the missile leaves.
  auto s = buffer(0.75);
  Noise n(23);
  Svf f;
  Glide g;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    f.run(n.next(), 500 + 3800 * std::min(1.0, t / 0.45), 0.55);
    const double whoosh = f.band * std::min(1.0, 0.35 + t / 0.06) * std::exp(-std::max(0.0, t - 0.15) / 0.22);
    const double thump = std::sin(2 * kPi * g.next(t, 220, 70, 0.03)) * std::exp(-t / 0.05);
    s[i] = rise(t) * (1.2 * whoosh + 0.6 * thump);
  }
  return s;
}

std::vector<double> emissile() {
  // Lower and buzzier than ours: a falling sawtooth growl through a resonant filter.
  auto s = buffer(0.55);
  Noise n(31);
  Svf f, hiss;
  double ph = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    const double hz = 330 - 160 * std::min(1.0, t / 0.4);
    ph += hz / kRate;
    ph -= std::floor(ph);
    f.run(2 * ph - 1 + 0.3 * n.next(), 700 + 1400 * std::exp(-t / 0.12), 0.7);
    hiss.run(n.next(), 2200, 0.4);
    const double env = std::exp(-t / 0.2);
    s[i] = rise(t) * env * (0.8 * f.low + 0.35 * hiss.band);
  }
  return s;
}

std::vector<double> bomb1() {
  // The craft's own explosion: a long blast with a falling wail above it.
  auto s = buffer(1.9);
  blast(s, 0.0, 1.9, 1.6, 41);
  Glide g;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    const double p = g.next(t, 900, 90, 0.45);
    s[i] += rise(t) * 0.22 * (2 * p - 1) * std::exp(-t / 0.5);
  }
  return s;
}

std::vector<double> bomb2() {
  // An enemy going up: short and punchy.
  auto s = buffer(0.8);
  blast(s, 0.0, 0.8, 0.75, 53);
  return s;
}

std::vector<double> bomb3() {
  // A large explosion: three blasts in a row and a rumble that takes seconds to die.
  auto s = buffer(2.8);
  blast(s, 0.0, 2.8, 2.0, 61);
  blast(s, 0.16, 2.6, 1.5, 67);
  blast(s, 0.38, 2.4, 1.8, 71);
  return s;
}

std::vector<double> lockon() {
  // Two quick high beeps, the second higher: a target taken.
  auto s = buffer(0.14);
  Svf f;
  double ph = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    const bool second = t >= 0.07;
    const double local = second ? t - 0.07 : t;
    const double hz = second ? 2093.0 : 1568.0;
    ph += hz / kRate;
    ph -= std::floor(ph);
    const double gate = local < 0.045 ? std::min(1.0, local / 0.0003) * (local > 0.04 ? (0.045 - local) / 0.005 : 1.0) : 0.0;
    f.run(ph < 0.5 ? 1.0 : -1.0, 5000, 0.0);
    s[i] = gate * f.low;
  }
  return s;
}

std::vector<double> bonus() {
  // The tally tick: a soft bell ping, 45 ms, pure enough to repeat quickly without grating.
  auto s = buffer(0.045);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    const double env = rise(t) * std::exp(-t / 0.012);
    s[i] = env * (std::sin(2 * kPi * 2637.0 * t) + 0.35 * std::sin(2 * kPi * 3951.0 * t));
  }
  return s;
}

std::vector<double> reload() {
  // The reload chime: three rising bell notes (FM), the last one ringing.
  auto s = buffer(0.75);
  const double notes[3] = {1046.5, 1318.5, 1568.0};
  for (int k = 0; k < 3; ++k) {
    const double at = 0.07 * k;
    for (std::size_t i = static_cast<std::size_t>(at * kRate); i < s.size(); ++i) {
      const double t = tOf(i) - at;
      const double decay = k == 2 ? 0.25 : 0.08;
      const double mod = 1.6 * std::exp(-t / 0.1) * std::sin(2 * kPi * notes[k] * 3.5 * t);
      s[i] += rise(t) * std::exp(-t / decay) * std::sin(2 * kPi * notes[k] * t + mod) * 0.6;
    }
  }
  return s;
}

std::vector<double> warning() {
  // The alarm: a two-tone siren, three rounds of low and high, harsh enough to cut through.
  auto s = buffer(1.5);
  Svf f;
  double ph = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    const double within = std::fmod(t, 0.5);
    const double hz = within < 0.25 ? 622.0 : 880.0;
    ph += hz / kRate;
    ph -= std::floor(ph);
    const double saw = 2 * ph - 1, sq = ph < 0.5 ? 1.0 : -1.0;
    f.run(0.6 * saw + 0.4 * sq, 2600, 0.4);
    const double end = t > 1.45 ? (1.5 - t) / 0.05 : 1.0;
    s[i] = rise(t) * end * f.low;
  }
  return s;
}

std::vector<double> msslhit() {
  // A missile striking: a sharp crack, a metallic clang of unrelated partials, a thump.
  auto s = buffer(0.4);
  Noise n(83);
  Svf f;
  Glide g;
  const double partials[4] = {523.0, 1187.0, 1903.0, 2761.0};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    f.run(n.next(), 4000 * std::exp(-t / 0.05) + 600, 0.2);
    double clang = 0;
    for (int k = 0; k < 4; ++k) clang += std::sin(2 * kPi * partials[k] * t) * std::exp(-t / (0.09 - 0.015 * k));
    const double thump = std::sin(2 * kPi * g.next(t, 180, 55, 0.03)) * std::exp(-t / 0.08);
    s[i] = rise(t) * (1.1 * f.low * std::exp(-t / 0.06) + 0.25 * clang + 0.7 * thump);
  }
  return s;
}

std::vector<double> vulcanhit() {
  // A bullet hitting armour: a 30 ms tick, a dull knock and a quiet ping.
  auto s = buffer(0.032);
  Noise n(97);
  Svf f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = tOf(i);
    f.run(n.next(), 3400, 0.5);
    s[i] = rise(t) * (0.8 * f.band * std::exp(-t / 0.004) + 0.4 * std::sin(2 * kPi * 3100.0 * t) * std::exp(-t / 0.009) +
                      0.5 * std::sin(2 * kPi * 420.0 * t) * std::exp(-t / 0.008));
  }
  return s;
}

}  // namespace

const std::vector<Effect>& effects() {
  static const std::vector<Effect> list = {
      {"vulcan", "the vulcan's shot, 20 a second", -7.0, vulcan},
      {"pmissile", "the craft's missile launch", -3.0, pmissile},
      {"emissile", "an enemy missile launch", -4.0, emissile},
      {"bomb1", "the craft's explosion", -1.0, bomb1},
      {"bomb2", "an enemy's explosion", -2.5, bomb2},
      {"bomb3", "a large explosion", -1.0, bomb3},
      {"lockon", "a missile lock", -8.0, lockon},
      {"bonus", "the tally tick", -10.0, bonus},
      {"reload", "the missiles reloaded", -5.0, reload},
      {"warning", "the boss alarm", -4.0, warning},
      {"msslhit", "a missile's impact", -3.0, msslhit},
      {"vulcanhit", "a vulcan hit", -9.0, vulcanhit},
  };
  return list;
}

}  // namespace sfx
