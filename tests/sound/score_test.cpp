// The score reader of the music generator (tools/music/score.h): the faults of a score are
// refused with the line and what is wrong, and a bad score stops the generator, so the build
// stops naming the file. Built where the build has the music tools.
#ifdef VT_MUSIC_TOOLS
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/test_directory.h"
#include "score.h"

namespace {

const char* kGood = R"(title  A TEST
tempo  150
drums beat
  kick  X...x...X...x...
  snare ....X.......X...
end
pattern eighths 1.1.1.1.1.1.1.1.
section a 2
  chords | Am | F:8 C:8 |
  drums  beat
  bass   eighths
  lead   | a4:4 c5:4 e5:8 | f5:4 e5:4 c#5:8 |
intro a
loop  a a
)";

TEST(Score, AGoodScoreReadsIntoSectionsChordsAndNotes) {
  music::Score s;
  std::string error;
  ASSERT_TRUE(music::parseScore(kGood, s, error)) << error;
  EXPECT_EQ(s.title, "A TEST");
  EXPECT_EQ(s.tempo, 150);
  ASSERT_EQ(s.sections.size(), 1u);
  ASSERT_EQ(s.sections[0].chords.size(), 3u);
  EXPECT_EQ(s.sections[0].chords[1].root, 5);  // F
  EXPECT_EQ(s.sections[0].chords[1].steps, 8);
  ASSERT_EQ(s.sections[0].lead.size(), 6u);
  EXPECT_EQ(s.sections[0].lead[0].pitch, 69);  // a4, 440 Hz
  EXPECT_EQ(s.sections[0].lead[5].pitch, 73);  // c#5: '#' inside a word is no comment
  EXPECT_EQ(s.loop.size(), 2u);
  EXPECT_EQ(music::noteNumber("c4"), 60);
  EXPECT_EQ(music::noteNumber("bb3"), 58);
  EXPECT_EQ(music::noteNumber("h4"), -1);
}

TEST(Score, FaultsAreRefusedWithTheirLineAndWhatIsWrong) {
  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {"tempo  150", "tempo  400", "outside 60..200"},
      {"| a4:4 c5:4 e5:8 |", "| a4:4 c5:4 e5:6 |", "holds 14 steps, not 16"},
      {"c#5:8 |", "x5:8 |", "'x5:8' is not a note"},
      {"| Am | F:8 C:8 |", "| Am | F:8 Q |", "'Q' is not a chord"},
      {"drums  beat", "drums  missing", "no drum pattern missing"},
      {"  kick  X...x...X...x...", "  kick  X...x...X...", "16 steps"},
      {"  kick  X...x...X...x...", "  cowbell X...x...X...x...", "unknown drum 'cowbell'"},
      {"intro a", "intro b", "no section named b"},
      {"loop  a a", "", "needs an intro and a loop"},
      {"intro a", "bogus 1\nintro a", "'bogus' is not a score keyword here"},
      {"section a 2", "section a 3", "the chords cover 32 steps of 48"},
      {"title  A TEST\n", "", "has no title"},
  };
  for (const Case& c : cases) {
    std::string text = kGood;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    music::Score s;
    std::string error;
    EXPECT_FALSE(music::parseScore(text, s, error)) << c.to;
    EXPECT_NE(error.find(c.message), std::string::npos) << "for '" << c.to << "' the error was: " << error;
  }
}

// The generator run on a broken score fails and names the file and the line.
TEST(Score, ABadScoreStopsTheGeneratorWithAMessage) {
  const auto dir = testsupport::freshTestDirectory("vt_bad_score");
  std::string text = kGood;
  text.replace(text.find("e5:8 |"), 6, "e5:6 |");
  testsupport::writeFileUnder(dir, "content/music/bgm3.txt", text);
  const std::string log = (dir / "stderr.txt").string();
  const std::string command = "cd '" + dir.string() + "' && '" + VT_MUSIC_GENERATOR + "' '" + (dir / "data").string() +
                              "' 3 2> '" + log + "' > /dev/null";
  const int status = std::system(command.c_str());
  EXPECT_NE(status, 0);
  std::ifstream in(log);
  std::stringstream err;
  err << in.rdbuf();
  EXPECT_NE(err.str().find("content/music/bgm3.txt:12: a bar of lead holds 14 steps, not 16"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "data/mus/bgm3in.ogg"));
  std::filesystem::remove_all(dir);
}

}  // namespace
#endif
