// The seven music tracks as the game reads them (beside the game, build/game/mus/): their
// format and lengths, seams without clicks, no clipping, even loudness, and titles that
// agree between the scores, the caption and the sound test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/music_caption.h"
#include "app/sound_test_texts.h"
#include "sound/support/shipped_sound.h"

namespace {

struct Track {
  soundtest::Decoded intro, loop;
};

const std::vector<Track>& tracks() {
  static const std::vector<Track> all = [] {
    std::vector<Track> t;
    for (int n = 0; n < MusicCaption::kTrackCount; ++n) {
      const std::string base = "mus/bgm" + std::to_string(n);
      t.push_back({soundtest::decodeOgg(base + "in.ogg"), soundtest::decodeOgg(base + "lp.ogg")});
    }
    return t;
  }();
  return all;
}

double seconds(const soundtest::Decoded& d) { return static_cast<double>(d.samples.size() / 2) / 44100.0; }

// The largest sample-to-sample step of either channel over frames [from, to) of `s`.
int largestJump(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int jump = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size() / 2; ++i)
    for (std::size_t c = 0; c < 2; ++c) jump = std::max(jump, std::abs(s[2 * i + c] - s[2 * (i - 1) + c]));
  return jump;
}

// The step from the last frame of `a` to the first of `b`.
int seamJump(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  const std::size_t last = a.size() - 2;
  return std::max(std::abs(b[0] - a[last]), std::abs(b[1] - a[last + 1]));
}

TEST(MusicTracks, EveryTrackIsStereo44kHzWithAnIntroOf4To20AndALoopOf40To120Seconds) {
  for (std::size_t n = 0; n < tracks().size(); ++n) {
    SCOPED_TRACE("track " + std::to_string(n));
    const Track& t = tracks()[n];
    ASSERT_TRUE(t.intro.ok && t.loop.ok) << "missing beside the game or not decodable";
    EXPECT_EQ(t.intro.channels, 2);
    EXPECT_EQ(t.loop.channels, 2);
    EXPECT_EQ(t.intro.rate, 44100);
    EXPECT_EQ(t.loop.rate, 44100);
    EXPECT_GE(seconds(t.intro), 4.0);
    EXPECT_LE(seconds(t.intro), 20.0);
    EXPECT_GE(seconds(t.loop), 40.0);
    EXPECT_LE(seconds(t.loop), 120.0);
  }
}

// Decoded as the player plays them, intro + loop + loop: the step across each seam is no
// larger than the largest step of the music in the half second on either side of it.
TEST(MusicTracks, SeamsFromIntroToLoopAndLoopToLoopDoNotClick) {
  constexpr std::size_t kNear = 22050;
  for (std::size_t n = 0; n < tracks().size(); ++n) {
    SCOPED_TRACE("track " + std::to_string(n));
    const Track& t = tracks()[n];
    ASSERT_TRUE(t.intro.ok && t.loop.ok);
    const auto& in = t.intro.samples;
    const auto& lp = t.loop.samples;
    const std::size_t inFrames = in.size() / 2, lpFrames = lp.size() / 2;
    const int nearStart = largestJump(lp, 1, kNear);
    const int introSeam = seamJump(in, lp), introNear = std::max(largestJump(in, inFrames - kNear, inFrames), nearStart);
    const int loopSeam = seamJump(lp, lp), loopNear = std::max(largestJump(lp, lpFrames - kNear, lpFrames), nearStart);
    EXPECT_LE(introSeam, introNear) << "intro to loop";
    EXPECT_LE(loopSeam, loopNear) << "loop to loop";
    // And the seam is not loud silence either side: music plays through it.
    EXPECT_GT(introNear, 500);
    EXPECT_GT(loopNear, 500);
  }
}

TEST(MusicTracks, NoSampleIsClipped) {
  for (std::size_t n = 0; n < tracks().size(); ++n) {
    for (const soundtest::Decoded* d : {&tracks()[n].intro, &tracks()[n].loop}) {
      const auto [lo, hi] = std::minmax_element(d->samples.begin(), d->samples.end());
      ASSERT_NE(lo, d->samples.end());
      EXPECT_GT(*lo, -32767) << "track " << n;
      EXPECT_LT(*hi, 32767) << "track " << n;
    }
  }
}

// Loudness of what is heard (the intro followed by the loop), by the EBU R128 meter: every
// track within 1.5 LU of every other.
TEST(MusicTracks, LoudnessOfEveryTrackIsWithinOneAndAHalfLuOfTheOthers) {
  std::vector<double> lufs;
  for (const Track& t : tracks()) {
    std::vector<std::int16_t> heard = t.intro.samples;
    heard.insert(heard.end(), t.loop.samples.begin(), t.loop.samples.end());
    lufs.push_back(soundtest::loudness(heard));
  }
  const auto [lo, hi] = std::minmax_element(lufs.begin(), lufs.end());
  std::string all;
  for (double l : lufs) all += std::to_string(l) + " ";
  EXPECT_LE(*hi - *lo, 3.0) << all;  // all within ±1.5 LU of their middle
  EXPECT_GT(*lo, -20.0) << all;
  EXPECT_LT(*hi, -12.0) << all;
}

// The title line of each score is the caption's title and the sound test's label.
TEST(MusicTracks, ScoreTitlesCaptionsAndSoundTestTextsAgree) {
  MusicCaption caption;
  for (int n = 0; n < MusicCaption::kTrackCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    std::ifstream in(std::string(VT_SOURCE_DIR) + "/content/music/bgm" + std::to_string(n) + ".txt");
    ASSERT_TRUE(in) << n;
    std::string line, title;
    while (std::getline(in, line))
      if (line.rfind("title", 0) == 0) title = line.substr(line.find_first_not_of(" ", 5));
    EXPECT_EQ(title, kMusicTrackTitles[i]);
    const std::string number = std::to_string(n + 1) + ". ";
    EXPECT_EQ(kSoundTestItems[i].label, number + kMusicTrackTitles[i]);
    EXPECT_EQ(kSoundTestItems[i].help, number + kMusicTrackTitles[i] + "\n  Composed by " + kMusicComposerCredit);
    EXPECT_EQ(caption.captions[i], std::string("\xB1 ") + kMusicTrackTitles[i] + " / VORTELAN SOUND TEAM");
  }
  EXPECT_STREQ(kSoundTestItems[7].label, "STOP MUSIC");
  EXPECT_STREQ(kSoundTestItems[8].label, "BACK TO EXTRA MENU");
}

}  // namespace
