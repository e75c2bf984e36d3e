#pragma once
// A music score as written in content/music/*.txt (the format is described in
// docs/audio.md): the tempo, drum and accompaniment patterns, sections of bars with their
// chords, patterns and melodies, and the order of the sections in the intro and the loop.
// Everything is counted in steps of a sixteenth note; a bar is 16 steps.
#include <map>
#include <string>
#include <vector>

namespace music {

inline constexpr int kStepsPerBar = 16;

enum class Drum { Kick, Snare, Clap, Hat, Open, Crash, TomHigh, TomLow, Count };

struct DrumPattern {
  // Per drum, 16 velocities (0 = no hit).
  double hit[static_cast<int>(Drum::Count)][kStepsPerBar] = {};
};

// One bar of an accompaniment part: per step a chord tone ('1', '3', '5', '7', '8', '0'),
// '.' to hold the note before, or '-' for silence.
struct TonePattern {
  std::string steps;  // 16 characters
};

struct Chord {
  int root = 0;               // pitch class, C = 0
  int bass = 0;               // pitch class of the bass (the root unless written "C/E")
  std::vector<int> intervals; // semitones above the root, starting with 0
  int steps = kStepsPerBar;   // how long it lasts
};

struct Note {
  int pitch = -1;  // MIDI note number; -1 a rest
  int steps = 1;
  double velocity = 0.8;
};

struct Section {
  std::string name;
  int bars = 0;
  std::vector<Chord> chords;                  // covering bars * 16 steps
  std::vector<std::string> drums;             // a pattern name per bar, cycled; "-" none
  std::vector<std::string> bass, power, arp;  // likewise
  bool pad = false;
  std::vector<Note> lead, harmony;            // empty, or covering bars * 16 steps
};

struct Score {
  std::string title;
  int tempo = 120;
  std::string leadVoice = "saw";  // saw, square, brass, pluck
  std::map<std::string, double> mixDb;  // per part: lead harmony bass power arp pad drums
  std::map<std::string, DrumPattern> drumPatterns;
  std::map<std::string, TonePattern> tonePatterns;
  std::vector<Section> sections;
  std::vector<int> intro, loop;  // indexes into sections
};

// Parses `text`; on an error returns false and sets `error` to "<line>: <what is wrong>" (or
// " <what is wrong>" for a fault of the whole score), to follow "<file>:".
bool parseScore(const std::string& text, Score& out, std::string& error);

// The note number of a name such as "c4" (60), "f#3", "bb5"; -1 when it is none.
int noteNumber(const std::string& name);

}  // namespace music
