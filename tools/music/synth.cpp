/*
 * Turns the timed events of an arrangement into one interleaved stereo mix. Each event is
 * synthesised from scratch as a mono Voice by the function for its part, then added to that part's
 * Bus at a gain and pan; some parts also add a quieter copy to a shared reverb send. Once all
 * events are in, the lead and arp buses get a ping-pong delay, the send goes through the reverb,
 * and everything is summed. Voices share no state, so event order matters only to the panning of
 * pads.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dsp.h"

namespace music {
namespace {

using sound::Adsr;
using sound::kPi;
using sound::kRate;
using sound::midiHz;
using sound::Noise;
using sound::sawAt;
using sound::squareAt;
using sound::Svf;

// A phase counter in cycles, kept within 0..1. step returns the phase before advancing it, so the
// first sample plays at the starting phase, and the frequency may change from sample to sample
// without a jump in the wave.
struct Osc {
  double phase = 0;
  double step(double hz) {
    const double dt = hz / kRate;
    const double p = phase;
    phase += dt;
    phase -= std::floor(phase);
    return p;
  }
};

using Voice = std::vector<float>;

// `held` is in samples, but the buffer is sized by the envelope's own length for that hold. Any
// `kind` other than square, brass and pluck gets the plain saw sound; brass and pluck are saws
// too, with their own envelope and filter movement.
Voice lead(const std::string& kind, int note, double vel, long held) {
  const double heldS = static_cast<double>(held) / kRate;
  Adsr env{0.004, 0.25, 0.75, 0.12};
  if (kind == "brass") env = {0.03, 0.3, 0.8, 0.12};
  if (kind == "pluck") env = {0.002, 0.35, 0.35, 0.1};
  Voice v(static_cast<std::size_t>((env.length(heldS)) * kRate) + 1);
  Osc a, b, sub;
  a.phase = 0.0;
  b.phase = 0.37;
  Svf f;
  sound::Decay d30(0.3), d50(0.5), d12(0.12);
  const double baseHz = midiHz(note);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Short notes stay straight: vibrato starts after 0.2 s and reaches its full 0.14 semitone at
    // 0.5 s. At 0.35 s the depth is half that, 0.07.
    const double vibDepth = t > 0.2 ? std::min(1.0, (t - 0.2) / 0.3) * 0.14 : 0.0;
    // The vibrato is a fraction of a semitone, where 2^(x/12) is 1 + x ln2 / 12 to 1e-4.
    const double hz = vibDepth > 0 ? baseHz * (1.0 + 0.057762265 * vibDepth * std::sin(2 * kPi * 5.6 * t)) : baseHz;
    double osc;
    if (kind == "square") {
      osc = 0.55 * squareAt(a.step(hz * 1.003), hz / kRate, 0.32) + 0.45 * squareAt(b.step(hz * 0.997), hz / kRate, 0.5);
    } else {
      // The two saws sit on either side of the pitch and beat slowly: for 440 Hz they run at about
      // 442 and 438, some 4 beats a second.
      osc = 0.5 * sawAt(a.step(hz * 1.0045), hz / kRate) + 0.5 * sawAt(b.step(hz * 0.9955), hz / kRate);
    }
    osc += 0.22 * squareAt(sub.step(hz * 0.5), hz * 0.5 / kRate);
    // All three decays advance on every sample, though a given voice uses just one of them.
    const double e30 = d30.next(), e50 = d50.next(), e12 = d12.next();
    // Velocity opens the filter as well as raising the level. At velocity 0.8 the cutoff falls
    // from 3580 Hz with e30 at 1 towards 1708 Hz with e30 at 0. Brass instead opens over its first
    // 80 ms.
    double cutoff = 700 + 3600 * vel * (0.35 + 0.65 * e30);
    if (kind == "brass") cutoff = 500 + 3200 * vel * std::min(1.0, t / 0.08) * (0.55 + 0.45 * e50);
    if (kind == "pluck") cutoff = 600 + 5200 * vel * e12;
    f.run(osc, cutoff, 0.25);
    v[i] = static_cast<float>(f.low * env.at(t, heldS) * vel);
  }
  return v;
}

// Softer than the lead so that it sits behind it: mostly triangle, with a fixed filter and no
// vibrato. The square is a hair above the octave (2.002), which keeps it drifting against the
// triangle.
Voice harmony(int note, double vel, long held) {
  const double heldS = static_cast<double>(held) / kRate;
  const Adsr env{0.01, 0.3, 0.55, 0.2};
  Voice v(static_cast<std::size_t>(env.length(heldS) * kRate) + 1);
  Osc a, b;
  Svf f;
  const double hz = midiHz(note);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double osc = 0.7 * sound::triangleAt(a.step(hz)) + 0.3 * squareAt(b.step(hz * 2.002), hz * 2 / kRate, 0.5);
    f.run(osc, 2600, 0.1);
    v[i] = static_cast<float>(f.low * env.at(t, heldS) * vel);
  }
  return v;
}

// The saw gives the edge and the sine at the same pitch keeps the weight when the filter closes
// towards 180 Hz.
Voice bass(int note, double vel, long held) {
  const double heldS = static_cast<double>(held) / kRate;
  const Adsr env{0.002, 0.14, 0.65, 0.035};
  Voice v(static_cast<std::size_t>(env.length(heldS) * kRate) + 1);
  Osc a, s;
  Svf f;
  const double hz = midiHz(note);
  sound::Decay d(0.08);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double osc = 0.65 * sawAt(a.step(hz), hz / kRate) + 0.6 * std::sin(2 * kPi * s.step(hz));
    f.run(osc, 180 + 1700 * vel * d.next(), 0.35);
    // Clipping comes before the envelope, so the amount of distortion does not fade with the note.
    v[i] = static_cast<float>(sound::softClip(1.6 * f.low) * env.at(t, heldS) * vel);
  }
  return v;
}

// A distorted guitar playing root, fifth and octave; `spread` detunes the double-tracked
// copy on the other side.
Voice power(int note, double vel, long held, double spread) {
  const double heldS = static_cast<double>(held) / kRate;
  const Adsr env{0.003, 0.35, 0.75, 0.06};
  Voice v(static_cast<std::size_t>(env.length(heldS) * kRate) + 1);
  std::array<Osc, 3> o;
  o[1].phase = 0.21 + spread;
  o[2].phase = 0.53;
  Svf f, body;
  double hp = 0;
  const double hz = midiHz(note);
  sound::Decay pick(0.05);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // With spread 1 the root and octave go up by 0.2 percent and the fifth down by as much; with
    // spread 0 all stay in place. Together with the shifted start phase this makes the two copies
    // differ, so they sound wide when panned apart.
    const double d = 1.0 + 0.002 * spread;
    const double osc = sawAt(o[0].step(hz * d), hz / kRate) + 0.8 * sawAt(o[1].step(hz * 1.4983 / d), hz * 1.5 / kRate) +
                       0.6 * sawAt(o[2].step(hz * 2.0 * d), hz * 2 / kRate);
    // The three strings are clipped as one sum, which makes them growl against each other;
    // clipping each alone would lose that.
    const double driven = sound::softClip(3.5 * osc);
    f.run(driven, 2400 + 1200 * pick.next(), 0.15);
    hp += (f.low - hp) * 0.012;  // take the mud out below about 85 Hz
    // A band around 900 Hz, mixed back in below at 0.3, stands in for the resonance of a cabinet.
    body.run(f.low - hp, 900, 0.0);
    v[i] = static_cast<float>((f.low - hp + 0.3 * body.band) * env.at(t, heldS) * vel * 0.5);
  }
  return v;
}

// The buffer ends 50 ms after the hold, just where the release ramp in `amp` reaches zero;
// changing one 0.05 means changing the other.
Voice arp(int note, double vel, long held) {
  const double heldS = static_cast<double>(held) / kRate;
  Voice v(static_cast<std::size_t>((heldS + 0.05) * kRate) + 1);
  Osc a;
  Svf f;
  const double hz = midiHz(note);
  sound::Decay d13(0.13), d06(0.06);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A 2 ms rise avoids a click, and the decay runs on through hold and release. For a note held
    // 0.1 s, the release factor at 0.125 s is 0.5.
    const double amp = std::min(1.0, t / 0.002) * d13.next() * (t < heldS ? 1.0 : std::max(0.0, 1.0 - (t - heldS) / 0.05));
    f.run(squareAt(a.step(hz), hz / kRate, 0.25), 900 + 3500 * d06.next(), 0.3);
    v[i] = static_cast<float>(f.low * amp * vel);
  }
  return v;
}

// Takes no velocity, so pads differ in level only through the mix. The start phases are spread out
// so that the three saws do not begin as one.
Voice pad(int note, long held) {
  const double heldS = static_cast<double>(held) / kRate;
  const Adsr env{0.28, 0.6, 0.8, 0.45};
  Voice v(static_cast<std::size_t>(env.length(heldS) * kRate) + 1);
  std::array<Osc, 3> o;
  o[1].phase = 0.33;
  o[2].phase = 0.71;
  Svf f;
  const double hz = midiHz(note);
  double cutoff = 1500;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double osc = sawAt(o[0].step(hz), hz / kRate) + sawAt(o[1].step(hz * 1.007), hz / kRate) +
                       sawAt(o[2].step(hz * 0.993), hz / kRate);
    // Recomputed every 32 samples to save a sine per sample. The sweep takes 4 s between 1100 and
    // 1900 Hz and starts afresh with each note.
    if (i % 32 == 0) cutoff = 1500 + 400 * std::sin(2 * kPi * 0.25 * t);  // a slow sweep
    f.run(osc / 3, cutoff, 0.1);
    v[i] = static_cast<float>(f.low * env.at(t, heldS));
  }
  return v;
}

// Each drum has a fixed length, whatever the event says; velocity scales the level alone.
// `noiseKey` seeds the noise, so the caller decides which hits get their own.
Voice drum(Drum d, double vel, unsigned noiseKey) {
  Noise noise(noiseKey);
  Svf f, g;
  auto voice = [](double seconds) { return Voice(static_cast<std::size_t>(seconds * kRate)); };
  Voice v;
  switch (d) {
    case Drum::Kick: {
      v = voice(0.42);
      double ph = 0;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 176 Hz towards 46 Hz, reaching about 94 Hz after 35 ms. The phase
        // is summed step by step because the frequency moves; sin(2 pi hz t) would sweep wrongly.
        const double hz = 46 + 130 * std::exp(-t / 0.035);
        ph += hz / kRate;
        const double body = std::sin(2 * kPi * ph) * std::exp(-t / 0.24);
        const double click = t < 0.004 ? noise.next() * (1 - t / 0.004) * 0.5 : 0.0;
        v[i] = static_cast<float>(std::tanh(1.8 * (body + click)) * vel);
      }
      break;
    }
    case Drum::Snare: {
      v = voice(0.3);
      double ph1 = 0, ph2 = 0;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        ph1 += 190.0 / kRate;
        ph2 += 330.0 / kRate;
        const double tone = (0.6 * std::sin(2 * kPi * ph1) + 0.3 * std::sin(2 * kPi * ph2)) * std::exp(-t / 0.05);
        f.run(noise.next(), 5200, 0.1);
        const double rattle = f.low * std::exp(-t / 0.11);
        // The second filter picks out what lies below 1800 Hz in the rattle, and 0.7 of it is
        // subtracted, leaving that range to the two tones.
        g.run(rattle, 1800, 0.0);
        v[i] = static_cast<float>((tone + 0.9 * (rattle - g.low * 0.7)) * vel * 0.9);
      }
      break;
    }
    case Drum::Clap: {
      v = voice(0.28);
      for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The envelope restarts at 0, 10 and 20 ms like several hands not quite together, then
        // once more at 30 ms with a longer tail.
        const double bursts = (t < 0.03) ? std::exp(-std::fmod(t, 0.01) / 0.003) : std::exp(-(t - 0.03) / 0.08);
        f.run(noise.next(), 1400, 0.45);
        v[i] = static_cast<float>(f.band * bursts * vel * 1.3);
      }
      break;
    }
    case Drum::Hat:
    case Drum::Open: {
      v = voice(d == Drum::Hat ? 0.06 : 0.32);
      const double decay = d == Drum::Hat ? 0.018 : 0.11;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        f.run(noise.next(), 7500, 0.2);
        v[i] = static_cast<float>(f.high * std::exp(-t / decay) * vel * 0.45);
      }
      break;
    }
    case Drum::Crash: {
      v = voice(1.8);
      double ph[4] = {};
      const double hz[4] = {341, 527, 789, 1123};
      for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double metal = 0;
        for (int k = 0; k < 4; ++k) {
          // The four squares run at about 1262, 1950, 2919 and 4155 Hz, which form no harmonic
          // series and so sound like metal rather than a note.
          ph[k] += hz[k] * 3.7 / kRate;
          ph[k] -= std::floor(ph[k]);
          metal += ph[k] < 0.5 ? 1.0 : -1.0;
        }
        f.run(noise.next() + 0.15 * metal, 5000, 0.1);
        v[i] = static_cast<float>(f.high * (std::exp(-t / 0.5) * 0.8 + 0.2 * std::exp(-t / 0.05)) * vel * 0.38);
      }
      break;
    }
    case Drum::TomHigh:
    case Drum::TomLow: {
      v = voice(0.4);
      double ph = 0;
      const double base = d == Drum::TomHigh ? 165.0 : 105.0;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Starts half as high again as the base, 247.5 Hz for the high tom, and settles within a
        // few times 40 ms.
        ph += (base * (1 + 0.5 * std::exp(-t / 0.04))) / kRate;
        v[i] = static_cast<float>((std::sin(2 * kPi * ph) + 0.1 * noise.next() * std::exp(-t / 0.01)) * std::exp(-t / 0.16) * vel * 0.8);
      }
      break;
    }
    // Gives an empty voice, which Bus::add turns into nothing.
    case Drum::Count: break;
  }
  return v;
}

// An interleaved stereo track that voices are summed into. `s` has to be sized before the first
// add, because add takes the length from it and drops whatever runs past the end.
struct Bus {
  std::vector<float> s;  // stereo
  void add(const Voice& v, long start, double gain, double pan /* -1 left .. 1 right */) {
    // Equal-power panning: the squares of both sides add up to the square of the gain, so a
    // centred voice gets 0.707 on each side and moving it keeps its loudness.
    const double l = gain * std::sqrt(0.5 * (1 - pan)), r = gain * std::sqrt(0.5 * (1 + pan));
    const std::size_t frames = s.size() / 2;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::size_t at = static_cast<std::size_t>(start) + i;
      if (at >= frames) break;
      s[2 * at] += static_cast<float>(v[i] * l);
      s[2 * at + 1] += static_cast<float>(v[i] * r);
    }
  }
};

// A ping-pong delay: the echoes alternate sides and lose their highs.
void pingPong(std::vector<float>& s, long delay, double feedback, double wet) {
  const std::size_t frames = s.size() / 2, d = static_cast<std::size_t>(delay);
  std::vector<float> l(d, 0.f), r(d, 0.f);
  double lp1 = 0, lp2 = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    // Both lines are rings of `d` frames, so slot k still holds what was written one delay ago. It
    // has to be read before it is overwritten below, and `delay` must not be zero.
    const std::size_t k = i % d;
    const double inL = s[2 * i], inR = s[2 * i + 1];
    const double outL = l[k], outR = r[k];
    lp1 += (outR - lp1) * 0.35;
    lp2 += (outL - lp2) * 0.35;
    // Only the left line takes input, summed to mono; each line then feeds the other. The first
    // echo is therefore on the left after one delay, the second on the right after two.
    l[k] = static_cast<float>(0.5 * (inL + inR) + feedback * lp1);
    r[k] = static_cast<float>(feedback * lp2);
    s[2 * i] = static_cast<float>(inL + wet * outL);
    s[2 * i + 1] = static_cast<float>(inR + wet * outR);
  }
}

// A small Schroeder reverb: four damped combs and two all-passes per side.
std::vector<float> reverb(const std::vector<float>& send) {
  const std::size_t frames = send.size() / 2;
  std::vector<float> out(send.size(), 0.f);
  // Lengths in samples. Every right-hand length is 23 more than its left-hand one, so the two
  // sides ring differently and the reverb sounds wide.
  const int combs[2][4] = {{1116, 1188, 1277, 1356}, {1139, 1211, 1300, 1379}};
  const int alls[2][2] = {{556, 441}, {579, 464}};
  for (int c = 0; c < 2; ++c) {
    std::vector<std::vector<float>> cb(4), ab(2);
    double damp[4] = {};
    for (int k = 0; k < 4; ++k) cb[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(combs[c][k]), 0.f);
    for (int k = 0; k < 2; ++k) ab[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(alls[c][k]), 0.f);
    for (std::size_t i = 0; i < frames; ++i) {
      const double in = send[2 * i + static_cast<std::size_t>(c)];
      double sum = 0;
      for (int k = 0; k < 4; ++k) {
        auto& b = cb[static_cast<std::size_t>(k)];
        const std::size_t at = i % b.size();
        const double y = b[at];
        // The low-pass sits inside the feedback loop, so highs lose more on each round than lows.
        // Lows keep 0.8 per round: in the 1116-sample comb, about 25 ms long, they fall by 60 dB
        // in roughly 0.8 s.
        damp[k] += (y - damp[k]) * 0.6;
        b[at] = static_cast<float>(in + 0.8 * damp[k]);
        sum += y;
      }
      double y = sum * 0.25;
      for (int k = 0; k < 2; ++k) {
        auto& b = ab[static_cast<std::size_t>(k)];
        const std::size_t at = i % b.size();
        const double buf = b[at];
        // The store needs the incoming `y`, so it comes before `y` is replaced. A single pulse of
        // 1 leaves as -0.5 at once, 1 after one delay, then 0.5, thickening the echoes of the
        // combs.
        b[at] = static_cast<float>(y + 0.5 * buf);
        y = buf - 0.5 * y;
      }
      out[2 * i + static_cast<std::size_t>(c)] = static_cast<float>(y);
    }
  }
  return out;
}

// The score's value is an offset to the built-in level, not a replacement: a bass entry of 2 gives
// -4 + 2 = -2 dB, and a part without an entry keeps its base.
double mixGain(const Score& score, const char* part, double baseDb) {
  const auto it = score.mixDb.find(part);
  return sound::dbGain(baseDb + (it == score.mixDb.end() ? 0.0 : it->second));
}

}  // namespace

std::vector<float> render(const Score& score, const Arrangement& a) {
  const std::size_t frames = static_cast<std::size_t>(a.introSamples + 2 * a.loopSamples);
  // The buses are addressed by literal numbers below, 0 for lead up to 6 for drums, and the delays
  // pick theirs the same way, so these numbers have to change together.
  std::array<Bus, static_cast<int>(Part::Count)> bus;
  for (Bus& b : bus) b.s.assign(frames * 2, 0.f);
  Bus verbSend{std::vector<float>(frames * 2, 0.f)};
  const double gLead = mixGain(score, "lead", -5), gHarm = mixGain(score, "harmony", -11),
               gBass = mixGain(score, "bass", -4), gPower = mixGain(score, "power", -10),
               gArp = mixGain(score, "arp", -14), gPad = mixGain(score, "pad", -15), gDrums = mixGain(score, "drums", -1);
  int padVoice = 0;
  for (const Event& e : a.events) {
    switch (e.part) {
      case Part::Lead: {
        const Voice v = lead(score.leadVoice, e.note, e.velocity, e.length);
        bus[0].add(v, e.start, gLead, 0.0);
        verbSend.add(v, e.start, gLead * 0.25, 0.0);
        break;
      }
      case Part::Harmony: {
        const Voice v = harmony(e.note, e.velocity, e.length);
        bus[1].add(v, e.start, gHarm, 0.3);
        verbSend.add(v, e.start, gHarm * 0.4, 0.3);
        break;
      }
      case Part::Bass: bus[2].add(bass(e.note, e.velocity, e.length), e.start, gBass, 0.0); break;
      case Part::Power:
        bus[3].add(power(e.note, e.velocity, e.length, 0.0), e.start, gPower, -0.8);
        // A second take with other tuning, on the opposite side from the first.
        bus[3].add(power(e.note, e.velocity, e.length, 1.0), e.start, gPower, 0.8);
        break;
      case Part::Arp: bus[4].add(arp(e.note, e.velocity, e.length), e.start, gArp, -0.35); break;
      case Part::Pad: {
        const Voice v = pad(e.note, e.length);
        // Successive pad notes alternate sides, beginning on the left, so the notes of a chord
        // spread across the stereo field.
        const double pan = (padVoice++ % 2) ? 0.5 : -0.5;
        bus[5].add(v, e.start, gPad, pan);
        verbSend.add(v, e.start, gPad * 0.5, pan);
        break;
      }
      case Part::Drums: {
        // For drums the note field carries a Drum value instead of a pitch.
        const Drum d = static_cast<Drum>(e.note);
        const Voice v = drum(d, e.velocity, e.noiseKey);
        const double pan = d == Drum::Hat || d == Drum::Open ? 0.3 : d == Drum::TomHigh ? -0.3 : d == Drum::Crash ? -0.2 : 0.0;
        bus[6].add(v, e.start, gDrums, pan);
        if (d == Drum::Snare || d == Drum::Clap || d == Drum::TomHigh || d == Drum::TomLow)
          verbSend.add(v, e.start, gDrums * 0.18, pan);
        break;
      }
      case Part::Count: break;
    }
  }
  // The delays work in place and need every voice on the bus first. Three steps make a dotted
  // eighth. The reverb send was filled from the dry voices, so the echoes do not feed the reverb.
  pingPong(bus[0].s, a.samplesPerStep * 3, 0.32, 0.28);
  pingPong(bus[4].s, a.samplesPerStep * 3, 0.4, 0.45);
  const std::vector<float> wet = reverb(verbSend.s);
  std::vector<float> mix(frames * 2, 0.f);
  for (const Bus& b : bus)
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += b.s[i];
  // The reverb returns only its wet signal, added here to the dry sum. Nothing holds the result
  // within -1..1, so the caller has to allow for louder peaks.
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += 0.6f * wet[i];
  return mix;
}

}  // namespace music
