/*
 * Reads the text of a score, line by line, into sections, patterns and play orders. parseScore
 * keeps two pointers as its state: the drum pattern being filled and the section being filled.
 * They decide what a keyword means, so the order of the lines matters. Chords and notes are parsed
 * by small helpers that return false or -1 for bad text, and parseScore turns that into a message
 * with the line number. Checks that need the whole score, such as lengths and pattern names, wait
 * until the last line has been read.
 */
#include "score.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace music {
namespace {

// Splits at any white space, so the carriage return of a Windows line ending disappears as well.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Reads a letter and an optional accidental at `i` and moves `i` past them, so the caller can go
// on with what follows. Returns -1, with `i` unmoved, if there is no note letter.
int pitchClass(const std::string& s, std::size_t& i) {
  static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (i >= s.size()) return -1;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  if (c < 'a' || c > 'g') return -1;
  int pc = kBase[c - 'a'];
  ++i;
  if (i < s.size() && s[i] == '#') {
    ++pc;
    ++i;
  } else if (i < s.size() && s[i] == 'b') {  // after the letter, 'b' is always a flat
    --pc;
    ++i;
  }
  // Wraps both ways: cb gives -1 and becomes 11, b# gives 12 and becomes 0.
  return (pc + 12) % 12;
}

// Takes a name apart into root, quality and slash bass: F#m7/C# gives root 6, the intervals of
// "m7" and bass 1. The root's accidental is consumed first, so the 'b' of Bbm is not taken for
// part of the quality.
bool parseChord(const std::string& tok, Chord& out) {
  std::size_t i = 0;
  std::string s = tok;
  // Chord names start with a capital.
  if (s.empty() || !std::isupper(static_cast<unsigned char>(s[0]))) return false;
  out.root = pitchClass(s, i);
  if (out.root < 0) return false;
  std::string rest = s.substr(i), slash;
  const auto at = rest.find('/');
  if (at != std::string::npos) {
    slash = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},        {"m", {0, 3, 7}},         {"5", {0, 7}},           {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},  {"maj7", {0, 4, 7, 11}},  {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},
      {"dim", {0, 3, 6}},     {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}}};
  const auto q = kQualities.find(rest);
  if (q == kQualities.end()) return false;
  out.intervals = q->second;
  out.bass = out.root;
  if (!slash.empty()) {
    std::size_t j = 0;
    out.bass = pitchClass(slash, j);
    // The bass must be a bare note name; anything after it, as in C/Em, makes the chord invalid.
    if (out.bass < 0 || j != slash.size()) return false;
  }
  return true;
}

// "name:steps" for a note or "r:steps" for a rest; a velocity may follow: "e5:4!" loud,
// "e5:4?" soft.
bool parseNote(const std::string& tok, Note& out) {
  std::string t = tok;
  out.velocity = 0.8;
  // The mark is taken off first, so the rest is plain name and length: e5:4! gives velocity 1.0, 4
  // steps and pitch 76.
  if (!t.empty() && t.back() == '!') {
    out.velocity = 1.0;
    t.pop_back();
  } else if (!t.empty() && t.back() == '?') {
    out.velocity = 0.55;
    t.pop_back();
  }
  const auto colon = t.find(':');
  // Without a colon find returns npos, so the whole text is the name and the note lasts one step.
  const std::string name = t.substr(0, colon);
  out.steps = 1;
  if (colon != std::string::npos) {
    const std::string n = t.substr(colon + 1);
    // Digits only and at most three of them, so atoi cannot overflow before the range check.
    if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos) return false;
    out.steps = std::atoi(n.c_str());
    if (out.steps < 1 || out.steps > 64) return false;
  }
  // Rests are settled before noteNumber is asked, because -1 means a rest in `pitch` but a bad
  // name there.
  if (name == "r") {
    out.pitch = -1;
    return true;
  }
  out.pitch = noteNumber(name);
  return out.pitch >= 0;
}

}  // namespace

// A name is a letter, an optional accidental and exactly one octave digit: a4 gives 12 * 5 + 9 =
// 69. Returns -1 for anything else.
int noteNumber(const std::string& name) {
  std::size_t i = 0;
  const int pc = pitchClass(name, i);
  if (pc < 0 || i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  // The octave counts from C; "b#3" and "cb4" are not written.
  const int octave = name[i] - '0';
  int n = 12 * (octave + 1) + pc;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  // The pitch class has wrapped but the written octave has not: b#3 comes out as 48 and is moved
  // to 60, the same key as c4. The next line does the reverse for cb4, from 71 to 59.
  if (letter == 'b' && pc == 0) n += 12;   // b#
  if (letter == 'c' && pc == 11) n -= 12;  // cb
  return (n >= 12 && n <= 108) ? n : -1;
}

// Fills `out` as it goes, so after a failure it holds whatever was read before the bad line.
// Sections and orders are appended, which means the caller should pass a fresh Score.
bool parseScore(const std::string& text, Score& out, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  Section* section = nullptr;
  DrumPattern* drums = nullptr;
  std::string drumsName;
  // "<line>: why", or " why" for a fault of the whole score (found after the last line).
  auto fail = [&](const std::string& why) {
    // The result is always false, so a caller can report and leave in one statement.
    error = (lineNo ? std::to_string(lineNo) + ":" : std::string()) + " " + why;
    return false;
  };
  // The bar-by-bar lines of a section: chords and melodies are written between '|'.
  auto bars = [&](const std::vector<std::string>& w, std::size_t from, auto&& each) -> bool {
    // Walks the words from `from` on and hands each one between bar marks to `each`, which stores
    // it and reports its length in `steps`. Every '|' after the first checks that the bar before
    // it adds up to 16, so a note cannot run across a bar line and an empty bar is an error.
    int barSteps = 0;
    bool open = false;
    for (std::size_t k = from; k < w.size(); ++k) {
      if (w[k] == "|") {
        if (open && barSteps != kStepsPerBar)
          return fail("a bar of " + w[0] + " holds " + std::to_string(barSteps) + " steps, not 16");
        open = true;
        barSteps = 0;
        continue;
      }
      if (!open) return fail("the bars of " + w[0] + " start with '|'");
      int steps = 0;
      if (!each(w[k], steps)) return false;
      barSteps += steps;
    }
    // A closing '|' sets the count back to zero, so anything left here belongs to an unclosed bar.
    if (open && barSteps != 0) return fail("the last bar of " + w[0] + " is not closed with '|'");
    return true;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // A comment starts with a '#' that begins a word ("f#5" is a note).
    std::size_t hash = 0;
    while (hash < raw.size() && !(raw[hash] == '#' && (hash == 0 || std::isspace(static_cast<unsigned char>(raw[hash - 1])))))
      ++hash;
    const std::string line = raw.substr(0, hash);
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    const std::string& key = w[0];
    // Inside a drum pattern each line must be a drum or "end"; even keywords such as tempo are
    // refused until it is closed.
    if (drums) {
      if (key == "end") {
        drums = nullptr;
        continue;
      }
      static const std::map<std::string, Drum> kDrums = {
          {"kick", Drum::Kick}, {"snare", Drum::Snare}, {"clap", Drum::Clap}, {"hat", Drum::Hat},
          {"open", Drum::Open}, {"crash", Drum::Crash}, {"tomh", Drum::TomHigh}, {"toml", Drum::TomLow}};
      const auto d = kDrums.find(key);
      if (d == kDrums.end()) return fail("unknown drum '" + key + "' in pattern " + drumsName);
      if (w.size() != 2 || w[1].size() != kStepsPerBar) return fail("a drum line is its name and 16 steps");
      for (int s = 0; s < kStepsPerBar; ++s) {
        const char c = w[1][static_cast<std::size_t>(s)];
        double v = 0;
        if (c == 'X') v = 1.0;
        else if (c == 'x') v = 0.72;
        else if (c == 'o') v = 0.4;
        else if (c != '.') return fail(std::string("drum step '") + c + "' is none of X x o .");
        // A second line for the same drum replaces the first, since every step is written, the
        // silent ones included.
        drums->hit[static_cast<int>(d->second)][s] = v;
      }
      continue;
    }
    if (key == "title") {
      // Taken from the line rather than from the words, so spaces inside the title survive. A bare
      // "title" leaves it empty, which is reported at the end.
      out.title = line.substr(line.find("title") + 5);
      out.title.erase(0, out.title.find_first_not_of(" \t"));
      out.title.erase(out.title.find_last_not_of(" \t\r") + 1);
    } else if (key == "tempo") {
      if (w.size() != 2) return fail("tempo takes one number");
      // A word that is not a number reads as 0 and so fails the range check.
      out.tempo = std::atoi(w[1].c_str());
      if (out.tempo < 60 || out.tempo > 200) return fail("tempo " + w[1] + " is outside 60..200");
    } else if (key == "lead") {
      // Within a section "lead" is melody; outside one it names the voice. Further melody lines
      // continue the section's lead.
      if (section) {
        if (!bars(w, 1, [&](const std::string& t, int& steps) {
              Note n;
              if (!parseNote(t, n)) return fail("'" + t + "' is not a note (like e5:4) or rest (r:4)");
              steps = n.steps;
              section->lead.push_back(n);
              return true;
            }))
          return false;
      } else {
        if (w.size() != 2 || (w[1] != "saw" && w[1] != "square" && w[1] != "brass" && w[1] != "pluck"))
          return fail("the lead voice is one of saw, square, brass, pluck");
        out.leadVoice = w[1];
      }
    } else if (key == "mix") {
      // The keyword plus pairs makes an odd count: "mix lead -3 bass 2" has five words.
      if (w.size() % 2 != 1) return fail("mix takes pairs of a part and decibels");
      for (std::size_t k = 1; k < w.size(); k += 2) {
        static const char* kParts[] = {"lead", "harmony", "bass", "power", "arp", "pad", "drums"};
        bool known = false;
        for (const char* p : kParts) known = known || w[k] == p;
        if (!known) return fail("mix: unknown part '" + w[k] + "'");
        out.mixDb[w[k]] = std::atof(w[k + 1].c_str());
      }
    } else if (key == "drums" && !section) {
      if (w.size() != 2) return fail("a drum pattern is named: drums NAME");
      drumsName = w[1];
      // The following lines fill this pattern until "end".
      drums = &out.drumPatterns[w[1]];
    } else if (key == "pattern") {
      if (w.size() != 3 || w[2].size() != kStepsPerBar) return fail("pattern NAME and 16 steps");
      if (w[2].find_first_not_of("013578.-") != std::string::npos)
        return fail("pattern steps are chord tones 0 1 3 5 7 8, '.' or '-'");
      // A '.' prolongs the note before it, and within a pattern the first step has none.
      if (w[2][0] == '.') return fail("a pattern cannot start by holding");
      out.tonePatterns[w[1]] = {w[2]};
    } else if (key == "section") {
      if (w.size() != 3) return fail("section NAME BARS");
      for (const Section& s : out.sections)
        if (s.name == w[1]) return fail("section " + w[1] + " is defined twice");
      out.sections.push_back({});
      // Adding a section can move the others in memory, so the pointer is taken anew after each
      // push.
      section = &out.sections.back();
      section->name = w[1];
      section->bars = std::atoi(w[2].c_str());
      if (section->bars < 1 || section->bars > 64) return fail("a section has 1..64 bars");
    } else if (key == "intro" || key == "loop") {
      // Ends the current section, so "lead" and "drums" have their outer meaning again after this
      // line.
      section = nullptr;
      std::vector<int>& order = key == "intro" ? out.intro : out.loop;
      for (std::size_t k = 1; k < w.size(); ++k) {
        // Sections are kept as indices and must be defined before they are listed. A name may
        // appear several times, and further lines extend the order.
        int found = -1;
        for (std::size_t s = 0; s < out.sections.size(); ++s)
          if (out.sections[s].name == w[k]) found = static_cast<int>(s);
        if (found < 0) return fail("no section named " + w[k]);
        order.push_back(found);
      }
    } else if (section && key == "chords") {
      if (!bars(w, 1, [&](const std::string& t, int& steps) {
            Chord c;
            std::string name = t;
            // Zero stands for no written length, which means a whole bar: "| Am |" lasts 16 steps,
            // and "| Am:8 F:8 |" splits them. A written 0 is refused below.
            int len = 0;
            const auto colon = t.find(':');
            if (colon != std::string::npos) {
              name = t.substr(0, colon);
              len = std::atoi(t.substr(colon + 1).c_str());
              if (len < 1 || len > 16) return fail("chord length in '" + t + "' is not 1..16 steps");
            }
            if (!parseChord(name, c)) return fail("'" + name + "' is not a chord (like Am, F#m7, C/E, D5)");
            c.steps = len ? len : kStepsPerBar;
            steps = c.steps;
            section->chords.push_back(c);
            return true;
          }))
        return false;
    } else if (section && key == "harmony") {
      if (!bars(w, 1, [&](const std::string& t, int& steps) {
            Note n;
            if (!parseNote(t, n)) return fail("'" + t + "' is not a note (like e5:4) or rest (r:4)");
            steps = n.steps;
            section->harmony.push_back(n);
            return true;
          }))
        return false;
    } else if (section && (key == "drums" || key == "bass" || key == "power" || key == "arp")) {
      std::vector<std::string>& list = key == "drums" ? section->drums
                                       : key == "bass" ? section->bass
                                       : key == "power" ? section->power
                                                        : section->arp;
      // Replaces the list, unlike chords and melodies, which grow with each line. The names are
      // checked after the last line, so a pattern may be defined later than its use.
      list.assign(w.begin() + 1, w.end());
    } else if (section && key == "pad") {
      if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("pad on or pad off");
      section->pad = w[1] == "on";
    } else {
      return fail("'" + key + "' is not a score keyword here");
    }
  }
  // With the line number at zero, fail leaves it out of the messages that follow.
  lineNo = 0;
  if (drums) return fail("drum pattern " + drumsName + " has no 'end'");
  // The whole: every section's parts fill its bars and name patterns that exist.
  auto total = [](const auto& list) {
    int n = 0;
    for (const auto& e : list) n += e.steps;
    return n;
  };
  for (const Section& s : out.sections) {
    // The bar checks made each bar 16 steps long; this one catches a wrong number of bars. A
    // section of 4 bars needs 64 steps of chords, while lead and harmony may be missing
    // altogether.
    const int steps = s.bars * kStepsPerBar;
    const std::string where = "section " + s.name + ": ";
    if (total(s.chords) != steps)
      return fail(where + "the chords cover " + std::to_string(total(s.chords)) + " steps of " + std::to_string(steps));
    if (!s.lead.empty() && total(s.lead) != steps)
      return fail(where + "the lead covers " + std::to_string(total(s.lead)) + " steps of " + std::to_string(steps));
    if (!s.harmony.empty() && total(s.harmony) != steps)
      return fail(where + "the harmony covers " + std::to_string(total(s.harmony)) + " steps of " + std::to_string(steps));
    // "-" is a silent bar and needs no pattern. The arranger looks names up with at(), which
    // throws for an unknown one, so they are all checked here.
    for (const std::string& d : s.drums)
      if (d != "-" && !out.drumPatterns.count(d)) return fail(where + "no drum pattern " + d);
    for (const auto* list : {&s.bass, &s.power, &s.arp})
      for (const std::string& p : *list)
        if (p != "-" && !out.tonePatterns.count(p)) return fail(where + "no pattern " + p);
  }
  if (out.title.empty()) return fail("the score has no title");
  if (out.intro.empty() || out.loop.empty()) return fail("the score needs an intro and a loop");
  return true;
}

}  // namespace music
