// The music generator: content/music/bgm<N>.txt → mus/bgm<N>in.ogg and mus/bgm<N>lp.ogg.
//   music_bgm<N> <data tree> <N>
// (Its body lives in the library, so the seven generator programs share one compiled copy.)
// The score is rendered continuously as intro, loop, loop again; the intro file is the first
// part, the loop file the second pass of the loop. So the loop's end runs into its own start
// exactly as the first pass ran into the second (release and reverb tails included), and the
// intro's end runs into a loop start that already carries the tails it would have had.
// Every track is levelled to the same integrated loudness and softly limited below full
// scale. Previews: a sonogram of intro + loop and a piano roll of the score.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "generate.h"

#include "arrange.h"
#include "dsp.h"
#include "formats/shipped_files.h"
#include "formats/whole_file.h"
#include "loudness.h"
#include "ogg_writer.h"
#include "piano_roll.h"
#include "score.h"
#include "sonogram.h"
#include "synth.h"

namespace {

constexpr double kTargetLufs = -16.0;
constexpr float kQuality = 0.3f;  // about 110 kbit/s: clean, and quick to encode
constexpr double kMinIntro = 4.0, kMaxIntro = 20.0, kMinLoop = 40.0, kMaxLoop = 120.0;

bool isShipped(const std::string& name) {
  for (const formats::ShippedFile& f : formats::kShippedFiles)
    if (name == f.name) return true;
  return false;
}

// Unity below the knee, then bending smoothly toward the ceiling (-0.6 dBFS).
float limit(double x) {
  constexpr double kKnee = 0.7, kRoom = 0.23;
  const double a = std::fabs(x);
  const double y = a <= kKnee ? a : kKnee + kRoom * std::tanh((a - kKnee) / kRoom);
  return static_cast<float>(x < 0 ? -y : y);
}

std::vector<std::int16_t> toPcm(const std::vector<float>& s, std::size_t from, std::size_t to) {
  std::vector<std::int16_t> out;
  out.reserve(to - from);
  for (std::size_t i = from; i < to; ++i)
    out.push_back(static_cast<std::int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, s[i])) * 32767.0)));
  return out;
}

}  // namespace

int musicGeneratorMain(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data tree> <track 0..6>\n", argv[0]);
    return 2;
  }
  const std::string tree = argv[1], track = argv[2];
  const std::string source = "content/music/bgm" + track + ".txt";
  const std::string introName = "mus/bgm" + track + "in.ogg", loopName = "mus/bgm" + track + "lp.ogg";
  if (!isShipped(introName) || !isShipped(loopName)) {
    std::fprintf(stderr, "%s: track %s is not a shipped track\n", source.c_str(), track.c_str());
    return 1;
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  music::Score score;
  std::string error;
  if (!music::parseScore(text.str(), score, error)) {
    std::fprintf(stderr, "%s:%s\n", source.c_str(), error.c_str());
    return 1;
  }
  const music::Arrangement a = music::arrange(score);
  const double introS = static_cast<double>(a.introSamples) / sound::kRate, loopS = static_cast<double>(a.loopSamples) / sound::kRate;
  if (introS < kMinIntro || introS > kMaxIntro || loopS < kMinLoop || loopS > kMaxLoop) {
    std::fprintf(stderr, "%s: the intro lasts %.1f s (4..20 wanted) and the loop %.1f s (40..120 wanted)\n", source.c_str(),
                 introS, loopS);
    return 1;
  }
  std::vector<float> mix = music::render(score, a);

  // Level what is heard, the intro followed by the loop: measure, scale, limit, and once more
  // to take back what the limiter took.
  const std::size_t introEnd = static_cast<std::size_t>(a.introSamples) * 2;
  const std::size_t loopBegin = static_cast<std::size_t>(a.introSamples + a.loopSamples) * 2, loopEnd = mix.size();
  auto heard = [&](const std::vector<float>& s) {
    std::vector<float> h(s.begin(), s.begin() + static_cast<long>(introEnd));
    h.insert(h.end(), s.begin() + static_cast<long>(loopBegin), s.end());
    return h;
  };
  std::vector<float> levelled(mix.size());
  double gain = sound::dbGain(kTargetLufs - sound::integratedLoudness(heard(mix)));
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < mix.size(); ++i) levelled[i] = limit(mix[i] * gain);
    gain *= sound::dbGain(kTargetLufs - sound::integratedLoudness(heard(levelled)));
  }
  for (std::size_t i = 0; i < mix.size(); ++i) levelled[i] = limit(mix[i] * gain);

  const std::vector<std::int16_t> intro = toPcm(levelled, 0, introEnd), loop = toPcm(levelled, loopBegin, loopEnd);
  const std::vector<std::uint8_t> introOgg = sound::encodeOggVorbis(intro, kQuality),
                                  loopOgg = sound::encodeOggVorbis(loop, kQuality);
  if (introOgg.empty() || loopOgg.empty()) {
    std::fprintf(stderr, "%s: the Vorbis encoder refused the stream\n", source.c_str());
    return 1;
  }
  if (!formats::writeFileAtomic(tree + "/" + introName, introOgg) || !formats::writeFileAtomic(tree + "/" + loopName, loopOgg))
    return 1;

  std::vector<std::int16_t> played = intro;
  played.insert(played.end(), loop.begin(), loop.end());
  if (!sound::writePreview("music_bgm" + track + "_sonogram", sound::sonogram(played, 2, 16.0)) ||
      !sound::writePreview("music_bgm" + track + "_pianoroll", music::pianoRoll(a)))
    return 1;
  std::size_t bent = 0;
  double peak = 0;
  for (float v : mix) {
    peak = std::fmax(peak, std::fabs(v * gain));
    if (std::fabs(v * gain) > 0.7) ++bent;
  }
  std::printf("%s \"%s\": intro %.2f s, loop %.2f s, peak before the limiter %.2f, %.3f %% of samples limited\n",
              source.c_str(), score.title.c_str(), introS, loopS, peak, 100.0 * static_cast<double>(bent) / static_cast<double>(mix.size()));
  return 0;
}
