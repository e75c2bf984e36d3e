#pragma once
// From a score to timed notes: the sections of the intro and of the loop laid end to end,
// their chords turned into bass, power-chord, arpeggio and pad notes in fixed registers, the
// drum patterns into hits. Times are whole samples: a step is a whole number of samples
// (the tempo rounded to it), so every pass of the loop is exactly as long as the others.
#include <vector>

#include "score.h"

namespace music {

enum class Part { Lead, Harmony, Bass, Power, Arp, Pad, Drums, Count };

struct Event {
  Part part = Part::Lead;
  long start = 0;   // sample
  long length = 0;  // samples the note is held
  int note = 60;    // MIDI note, or the Drum for Part::Drums
  double velocity = 0.8;
  unsigned noiseKey = 0;  // for the noise of drums: the same hit of the loop sounds the same in every pass
};

struct Arrangement {
  long samplesPerStep = 0;
  long introSamples = 0, loopSamples = 0;
  std::vector<Event> events;           // intro, then the loop twice
  std::vector<long> sectionStarts;     // in samples, for the pictures
};

Arrangement arrange(const Score& score);

}  // namespace music
