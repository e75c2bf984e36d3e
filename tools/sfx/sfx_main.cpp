// The sound-effect generator: writes the twelve sfx/*.wav (44.1 kHz, 16-bit mono) and a
// sonogram of each into the preview directory.
//   sfx_effects <data tree>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "effects.h"
#include "formats/wav.h"
#include "formats/whole_file.h"
#include "sonogram.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data tree>\n", argv[0]);
    return 2;
  }
  const std::string tree = argv[1];
  for (const sfx::Effect& e : sfx::effects()) {
    std::vector<double> s = e.make();
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    if (peak <= 0) {
      std::fprintf(stderr, "sfx/%s.wav: the recipe made silence\n", e.name);
      return 1;
    }
    // Level to the effect's peak, and fade the last 3 ms so no effect ends in a click.
    const double gain = std::pow(10.0, e.peakDb / 20.0) / peak;
    const std::size_t fade = std::min<std::size_t>(s.size(), 132);
    formats::wav::Pcm16 pcm;
    pcm.channels = 1;
    pcm.sampleRate = formats::wav::kMixerRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double tail = i + fade >= s.size() ? static_cast<double>(s.size() - i) / fade : 1.0;
      pcm.samples.push_back(static_cast<std::int16_t>(std::lround(s[i] * gain * tail * 32767.0)));
    }
    std::vector<std::uint8_t> bytes;
    const std::string name = std::string("sfx/") + e.name + ".wav";
    if (!formats::wav::encode(pcm, bytes)) {
      std::fprintf(stderr, "%s: cannot be encoded\n", name.c_str());
      return 1;
    }
    if (!formats::writeFileAtomic(tree + "/" + name, bytes)) return 1;
    const double seconds = static_cast<double>(s.size()) / formats::wav::kMixerRate;
    if (!sound::writePreview(std::string("sfx_") + e.name, sound::sonogram(pcm.samples, 1, 640.0 / seconds))) return 1;
  }
  return 0;
}
