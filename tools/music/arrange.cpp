/*
 * Expands a parsed score into a flat list of sample-timed events. arrange fixes the length of a
 * step, then walks the section orders with one running sample position, and Builder::section
 * appends the events of each section it meets. Pitches come from chordAt, which finds the chord
 * sounding at a step, and chordTone, which places one of its tones in a register. Events are
 * grouped by section and then by part, so their starts do not ascend through the whole list.
 */
#include "arrange.h"

#include <cmath>

#include "dsp.h"

namespace music {
namespace {

// The note of pitch class `pc` in [low, low + 12).
int placed(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

// Walks the chords until the one whose span contains `step`, counted from the section's start. The
// list must not be empty; parseScore ensures this by making the chords cover the section's bars.
const Chord& chordAt(const Section& s, int step) {
  int at = 0;
  for (const Chord& c : s.chords) {
    if (step < at + c.steps) return c;
    at += c.steps;
  }
  return s.chords.back();
}

// Tones are lifted by an octave where needed so that they never fall below the root. For Am with
// low = 40 the root is 45; its fifth, E, is first placed at 40 and so becomes 52. With useBass the
// root comes from the slash bass, while thirds, fifths and sevenths still count from the chord's
// own root.
int chordTone(const Chord& c, char tone, int low, bool useBass) {
  const int root = placed(useBass ? c.bass : c.root, low);
  const std::vector<int>& iv = c.intervals;
  switch (tone) {
    case '3': return placed(c.root + iv[1], low) + (placed(c.root + iv[1], low) < root ? 12 : 0);
    case '5': {
      const int n = placed(c.root + (iv.size() > 2 ? iv[2] : 7), low);
      return n < root ? n + 12 : n;
    }
    // The fourth interval of the chord, whatever it is: the seventh of Am7, but the ninth of
    // Cadd9. A chord with fewer intervals gives the octave instead.
    case '7': return iv.size() > 3 ? placed(c.root + iv[3], low) + (placed(c.root + iv[3], low) < root ? 12 : 0) : root + 12;
    case '8': return root + 12;
    case '0': return root - 12;
    default: return root;
  }
}

struct Builder {
  const Score& score;
  Arrangement& out;
  long sps;

  void melody(const std::vector<Note>& notes, Part part, long base, double hold) {
    long at = 0;
    for (const Note& n : notes) {
      // A rest has a negative pitch: it adds no event but still moves the position on.
      if (n.pitch >= 0)
        out.events.push_back({part, base + at * sps, static_cast<long>(std::lround(n.steps * sps * hold)), n.pitch,
                              n.velocity, 0});
      at += n.steps;
    }
  }

  // An accompaniment part: per bar a pattern (cycled through the list), each step a chord
  // tone, held over '.' steps.
  void tones(const Section& s, const std::vector<std::string>& list, Part part, int low, bool useBass, long base,
             double velocity) {
    if (list.empty()) return;
    for (int bar = 0; bar < s.bars; ++bar) {
      // Two names over four bars play A B A B; the cycle starts afresh with each section.
      const std::string& name = list[static_cast<std::size_t>(bar) % list.size()];
      if (name == "-") continue;
      const std::string& steps = score.tonePatterns.at(name).steps;
      for (int k = 0; k < kStepsPerBar; ++k) {
        const char c = steps[static_cast<std::size_t>(k)];
        if (c == '.' || c == '-') continue;
        int len = 1;
        while (k + len < kStepsPerBar && steps[static_cast<std::size_t>(k + len)] == '.') ++len;
        // The chord is looked up where the note starts, so a held note keeps its pitch across a
        // chord change.
        const int step = bar * kStepsPerBar + k;
        const Chord& chord = chordAt(s, step);
        // Accents on the beats keep the line driving.
        const double v = velocity * (k % 4 == 0 ? 1.0 : 0.85);
        out.events.push_back({part, base + step * sps, static_cast<long>(std::lround(len * sps * 0.9)),
                              chordTone(chord, c, low, useBass), v, 0});
      }
    }
  }

  void section(const Section& s, long base, unsigned passSeed, long stepInPass) {
    out.sectionStarts.push_back(base);
    melody(s.lead, Part::Lead, base, 0.94);
    melody(s.harmony, Part::Harmony, base, 0.94);
    tones(s, s.bass, Part::Bass, 33, true, base, 0.85);
    tones(s, s.power, Part::Power, 40, false, base, 0.8);
    tones(s, s.arp, Part::Arp, 57, false, base, 0.7);
    if (s.pad) {
      int at = 0;
      for (const Chord& c : s.chords) {
        const int root = placed(c.root, 50);
        for (std::size_t i = 0; i < c.intervals.size(); ++i) {
          int n = root + c.intervals[i];
          // Folds high tones back to keep the pad compact: Amadd9 has its root at 57, and its
          // ninth at 71 drops to 59.
          if (n > 70) n -= 12;
          out.events.push_back({Part::Pad, base + at * sps, c.steps * sps, n, 0.7, 0});
        }
        at += c.steps;
      }
    }
    if (!s.drums.empty()) {
      for (int bar = 0; bar < s.bars; ++bar) {
        const std::string& name = s.drums[static_cast<std::size_t>(bar) % s.drums.size()];
        if (name == "-") continue;
        const DrumPattern& p = score.drumPatterns.at(name);
        for (int d = 0; d < static_cast<int>(Drum::Count); ++d)
          for (int k = 0; k < kStepsPerBar; ++k) {
            const double v = p.hit[d][k];
            if (v <= 0) continue;
            const long step = bar * kStepsPerBar + k;
            // The key depends on the step within the pass and on the drum, not on `base`, so a hit
            // has the same key in both passes of the loop.
            const unsigned noiseKey = passSeed + static_cast<unsigned>((stepInPass + step) * 131 + d * 17);
            out.events.push_back({Part::Drums, base + step * sps, sps, d, v, noiseKey});
          }
      }
    }
  }
};

}  // namespace

Arrangement arrange(const Score& score) {
  Arrangement out;
  // A step is a quarter of a beat, 15 / tempo seconds. At tempo 120 that is 5512.5 samples,
  // rounded to 5513. It must be set before Builder takes its copy.
  out.samplesPerStep = std::lround(sound::kRate * 15.0 / score.tempo);
  Builder b{score, out, out.samplesPerStep};
  long at = 0;
  // `at` runs on from pass to pass, while `step` restarts at 0 so that the noise keys repeat.
  auto pass = [&](const std::vector<int>& order, unsigned noiseKey) {
    long step = 0;
    for (int i : order) {
      const Section& s = score.sections[static_cast<std::size_t>(i)];
      b.section(s, at, noiseKey, step);
      at += s.bars * kStepsPerBar * out.samplesPerStep;
      step += s.bars * kStepsPerBar;
    }
  };
  pass(score.intro, 0x1000000u);
  out.introSamples = at;
  pass(score.loop, 0x2000000u);
  out.loopSamples = at - out.introSamples;
  pass(score.loop, 0x2000000u);
  return out;
}

}  // namespace music
