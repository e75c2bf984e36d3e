#pragma once
// The twelve sound effects, each made by its own recipe of oscillators, noise, envelopes and
// filters: mono samples at 44.1 kHz, full scale 1.0, starting at once (no silent lead).
#include <string>
#include <vector>

namespace sfx {

struct Effect {
  const char* name;  // the shipped file, sfx/<name>.wav
  const char* role;  // what the game plays it for
  double peakDb;     // the loudest sample after levelling
  std::vector<double> (*make)();
};

const std::vector<Effect>& effects();

}  // namespace sfx
