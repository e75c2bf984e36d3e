// The twelve sound effects as they ship in the pack: each loads, starts at once, never
// clips, keeps to its length (the repeating ones short), and no two sound alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/test_directory.h"
#include "formats/wav.h"
#include "sound/support/shipped_sound.h"

namespace {

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
};

// The lengths each role wants: the vulcan repeats 20 times a second, the hit and tally
// ticks nearly as fast; explosions may ring.
constexpr Expected kEffects[] = {
    {"vulcan", 0.02, 0.05},  {"pmissile", 0.3, 1.2}, {"emissile", 0.2, 1.0}, {"bomb1", 0.8, 3.0},
    {"bomb2", 0.3, 1.5},     {"bomb3", 1.2, 4.0},    {"lockon", 0.05, 0.4},  {"bonus", 0.015, 0.06},
    {"reload", 0.2, 1.2},    {"warning", 0.5, 3.0},  {"msslhit", 0.15, 1.0}, {"vulcanhit", 0.01, 0.05},
};

struct Features {
  double seconds = 0, centroidHz = 0, peak = 0;
};

// Length, and the brightness (the zero-crossing rate as a stand-in for the centroid).
Features features(const std::vector<std::int16_t>& s) {
  Features f;
  f.seconds = static_cast<double>(s.size() / 2) / 44100.0;
  long crossings = 0;
  for (std::size_t i = 2; i < s.size(); i += 2) {
    if ((s[i] >= 0) != (s[i - 2] >= 0)) ++crossings;
    f.peak = std::max(f.peak, std::fabs(static_cast<double>(s[i])));
  }
  f.centroidHz = crossings / (2.0 * f.seconds);
  return f;
}

std::vector<std::int16_t> loadEffect(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  if (!soundtest::packedFile("sfx/" + name + ".wav", bytes)) return {};
  const formats::wav::Decoded d = formats::wav::decode(bytes.data(), bytes.size());
  return d.ok ? d.samples : std::vector<std::int16_t>{};
}

TEST(SoundEffects, EachLoadsStartsWithinTwoMillisecondsNeverClipsAndKeepsToItsLength) {
  for (const Expected& e : kEffects) {
    SCOPED_TRACE(e.name);
    const std::vector<std::int16_t> s = loadEffect(e.name);  // stereo at 44.1 kHz after decoding
    ASSERT_FALSE(s.empty()) << "not in the pack, or not a WAV file the game takes";
    std::size_t first = s.size();
    for (std::size_t i = 0; i < s.size(); ++i)
      if (std::abs(s[i]) >= 328) {  // 1 % of full scale
        first = i / 2;
        break;
      }
    EXPECT_LT(first, 88u) << "silent for " << first << " samples";  // 2 ms
    const Features f = features(s);
    EXPECT_GE(f.seconds, e.minSeconds);
    EXPECT_LE(f.seconds, e.maxSeconds);
    EXPECT_LT(f.peak, 32767.0) << "clipped";
    EXPECT_GT(f.peak, 3000.0) << "too quiet to hear over the music";
    // No click at the end: the last sample is near silence.
    EXPECT_LT(std::abs(s.back()), 400);
  }
}

TEST(SoundEffects, NoTwoSoundAlike) {
  std::vector<Features> all;
  for (const Expected& e : kEffects) all.push_back(features(loadEffect(e.name)));
  for (std::size_t a = 0; a < all.size(); ++a)
    for (std::size_t b = a + 1; b < all.size(); ++b) {
      // Apart by a fifth in length or in brightness.
      const double len = std::max(all[a].seconds, all[b].seconds) / std::min(all[a].seconds, all[b].seconds);
      const double bright = std::max(all[a].centroidHz, all[b].centroidHz) / std::max(1.0, std::min(all[a].centroidHz, all[b].centroidHz));
      EXPECT_TRUE(len > 1.2 || bright > 1.2) << kEffects[a].name << " and " << kEffects[b].name << " are alike: "
                                             << all[a].seconds << " s / " << all[a].centroidHz << " Hz against "
                                             << all[b].seconds << " s / " << all[b].centroidHz << " Hz";
    }
}

// The game at start-up loads every effect: its event log names none it could not load.
// It runs on a copy of the shipped pack, so its settings file lands in a scratch folder.
TEST(SoundEffects, TheGameLoadsEveryEffectAtStart) {
  const auto root = testsupport::freshTestDirectory("vt_sound_start");
  std::filesystem::copy_file(std::string(VT_GAME_DIR) + "/qx.p", root / "qx.p");
  const std::string events = (root / "events.txt").string();
  const std::string command = std::string("'") + VT_HEADLESS + "' --frames 5 --root '" + root.string() + "' --events '" +
                              events + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(events);
  ASSERT_TRUE(in) << events;
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("cannot load"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("5 quit"), std::string::npos) << text.str();
  std::filesystem::remove_all(root);
}

}  // namespace
