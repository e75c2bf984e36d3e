// The shipped stage data: every map is a whole 128 x 35 map, and the map sources compile
// or fail naming the line. The stage scripts are run in stage_scripts_test.cpp.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/support/shipped_pack.h"
#include "formats/whole_file.h"
#include "frontend/verification_table.h"
#include "formats/map.h"
#include "stagedata/map_source.h"

namespace {

// Takes the map names from the verification table and not from the pack, so a map that is listed
// but was not packed fails the test instead of going unnoticed.
TEST(StageData, EveryShippedMapIsWhole) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  for (const VerifiedFile& row : kVerificationTable) {
    const std::string name = row.name;
    // With position 0, rfind can match just at the start, so this is a prefix test:
    // "map/st01b.map" is checked, and a name with "map/" further in is skipped.
    if (name.rfind("map/", 0) != 0) continue;
    const pack::Entry* e = content_test::findEntry(*entries, name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_GE(e->bytes.size(), formats::map::kBytes) << name;
  }
}

TEST(MapSource, CompilesRowsCellsAndHeights) {
  std::vector<std::uint8_t> map;
  std::string error;
  // Row 3 gets three cells here and 32 more from the loop (3 to 34), which makes the 35 a row
  // needs.
  std::string source = "# a comment\n\nrow 3: 5 . 7@20";
  for (int i = 3; i < 35; ++i) source += " .";
  source += "   # trailing comment\nrow 126-127:";
  for (int i = 0; i < 35; ++i) source += " 0";
  ASSERT_TRUE(stagedata::compileMap(source + "\n", map, error)) << error;
  // 128 rows of 35 cells at 2 bytes each make 8960.
  ASSERT_EQ(map.size(), 8960u);
  // A cell is two bytes, frame then height, stored row by row. Cell 2 of row 3 starts at (3 * 35 +
  // 2) * 2 = 214, so byte 214 must be 7 and byte 215 must be 20.
  auto cell = [&](int row, int c) { return std::pair<int, int>(map[(row * 35 + c) * 2], map[(row * 35 + c) * 2 + 1]); };
  EXPECT_EQ(cell(3, 0), (std::pair<int, int>(5, 0)));
  EXPECT_EQ(cell(3, 1), (std::pair<int, int>(255, 0))) << "'.' names the empty entry 255";
  EXPECT_EQ(cell(3, 2), (std::pair<int, int>(7, 20)));
  EXPECT_EQ(cell(0, 0), (std::pair<int, int>(255, 0))) << "rows not given are empty";
  // One cell from each of the rows 126 and 127 shows that a range fills both of its ends.
  EXPECT_EQ(cell(126, 34), (std::pair<int, int>(0, 0)));
  EXPECT_EQ(cell(127, 17), (std::pair<int, int>(0, 0)));
}

// The legend form: one-character symbols, picture rows between bars, and blocks of rows
// placed at several places.
TEST(MapSource, CompilesSymbolsPicturesAndBlocks) {
  // The three-row block is placed twice, so it covers rows 10 to 12 and 120 to 122. Row 0 is given
  // last, which shows that rows need not come in map order.
  const std::string source =
      "symbol T 0        # a tree\n"
      "symbol H 12@3\n"
      "row 2: |T.................................H|\n"
      "row 4-5: |.T.................................|  # two rows\n"
      "block farm\n"
      "  |..H................................|\n"
      "  |...................................|\n"
      "  |...T...............................|\n"
      "end\n"
      "place farm at 10, 120\n"
      "row 0: 1 . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .\n";
  std::vector<std::uint8_t> map;
  std::string error;
  ASSERT_TRUE(stagedata::compileMap(source, map, error)) << error;
  ASSERT_EQ(map.size(), 8960u);
  auto cell = [&](int row, int c) { return std::pair<int, int>(map[(row * 35 + c) * 2], map[(row * 35 + c) * 2 + 1]); };
  // A symbol without "@" has height 0, so T is (0, 0), while H, written 12@3, is (12, 3). Frame 0
  // is therefore a real entry and must stay distinct from the empty 255.
  const std::pair<int, int> empty(255, 0), tree(0, 0), house(12, 3);
  EXPECT_EQ(cell(2, 0), tree);
  EXPECT_EQ(cell(2, 34), house);
  EXPECT_EQ(cell(2, 1), empty);
  EXPECT_EQ(cell(4, 1), tree);
  EXPECT_EQ(cell(5, 1), tree);
  EXPECT_EQ(cell(10, 2), house);
  EXPECT_EQ(cell(11, 2), empty);
  EXPECT_EQ(cell(12, 3), tree);
  EXPECT_EQ(cell(120, 2), house);
  EXPECT_EQ(cell(122, 3), tree);
  EXPECT_EQ(cell(0, 0), (std::pair<int, int>(1, 0))) << "number rows and pictures mix";
}

TEST(MapSource, RejectsBadLinesNamingTheLine) {
  // 35 cells of two characters each. Cases that put a bad cell in front use dots.substr(2), which
  // drops one cell, so the row still has 35 and the bad cell alone is at fault.
  std::string dots;
  for (int i = 0; i < 35; ++i) dots += " .";
  // Several cases sit right at a limit: row 128 is one past the last row, pictures of 34 and 36
  // cells lie on either side of 35, and a two-row block at 127 would need row 128. The `why` text
  // just labels a failed case; it is not compared with the compiler's message.
  const struct {
    std::string source;
    const char* why;
  } cases[] = {
      {"col 1:" + dots, "unknown keyword"},
      {"row 128:" + dots, "row out of range"},
      {"row 5" + dots, "missing colon"},
      {"row 9-3:" + dots, "reversed range"},
      {"row 1: . .", "too few cells"},
      {"row 1:" + dots + " .", "too many cells"},
      {"row 1: 256" + dots.substr(2), "frame out of range"},
      {"row 1: 4@300" + dots.substr(2), "height out of range"},
      {"row 1: x" + dots.substr(2), "not a number"},
      {"row 1:" + dots + "\nrow 0-1:" + dots, "row given twice"},
      {"row 1: |" + std::string(34, '.') + "|", "picture one cell short"},
      {"row 1: |" + std::string(36, '.') + "|", "picture one cell long"},
      {"row 1: |X" + std::string(34, '.') + "|", "symbol not in the legend"},
      {"row 1: |" + std::string(35, '.'), "picture without its closing bar"},
      {"row 1: |" + std::string(35, '.') + "| x", "text after the picture"},
      {"symbol TT 0", "symbol of two characters"},
      {"symbol . 0", "the empty cell as a symbol"},
      {"symbol T 300", "symbol frame out of range"},
      {"symbol T 1\nsymbol T 2", "symbol defined twice"},
      {"block a\n|" + std::string(35, '.') + "|\n", "block without end"},
      {"block a\nend", "block without rows"},
      {"place nowhere at 3", "block not defined"},
      {"block a\n|" + std::string(35, '.') + "|\n|" + std::string(35, '.') + "|\nend\nplace a at 127",
       "block past row 127"},
      {"block a\n|" + std::string(35, '.') + "|\nend\nplace a at 3, 3", "block placed over itself"},
      {"block a\n|" + std::string(35, '.') + "|\nend\nrow 4:" + dots + "\nplace a at 4", "block over a row"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message or map from the case before cannot decide the checks.
    std::vector<std::uint8_t> map;
    std::string error;
    EXPECT_FALSE(stagedata::compileMap(c.source, map, error)) << c.why;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << c.why << ": " << error;
    EXPECT_TRUE(map.empty()) << c.why;
  }
}

// The build's own step: vt_mapc on a bad source fails, names the file and the line, and
// writes no map.
TEST(MapSource, TheCompilerNamesTheFileAndLineAndWritesNothing) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("vt_mapc_fail_" + std::to_string(::getpid()));
  // A directory left by an earlier process with the same id could hold a bad.map, which would
  // break the check that none is written.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string text = "symbol T 0\n\nrow 3: |T.........Q........................|\n";
  ASSERT_TRUE(formats::writeFileAtomic((dir / "bad.txt").string(), std::vector<std::uint8_t>(text.begin(), text.end())));
  const std::string source = (dir / "bad.txt").string(), out = (dir / "bad.map").string();
  // popen captures standard output alone; 2>&1 adds what the tool writes to standard error.
  std::FILE* pipe = ::popen((std::string(VT_MAPC_TOOL) + " " + source + " " + out + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  // pclose waits for the tool and returns its exit status, where zero would mean that the bad
  // source was accepted.
  EXPECT_NE(::pclose(pipe), 0) << said;
  EXPECT_NE(said.find(source + ": line 3: cell 10 'Q'"), std::string::npos) << said;
  // Must come before the directory is removed, which would delete a written map too.
  EXPECT_FALSE(fs::exists(out));
  fs::remove_all(dir);
}

}  // namespace
