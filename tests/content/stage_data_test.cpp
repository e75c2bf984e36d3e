// The shipped stage data: every map is a whole 128 x 35 map, and the map sources compile
// or fail naming the line. The stage scripts are run in stage_scripts_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "content/support/shipped_pack.h"
#include "frontend/verification_table.h"
#include "formats/map.h"
#include "stagedata/map_source.h"

namespace {

TEST(StageData, EveryShippedMapIsWhole) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  for (const VerifiedFile& row : kVerificationTable) {
    const std::string name = row.name;
    if (name.rfind("map/", 0) != 0) continue;
    const pack::Entry* e = content_test::findEntry(*entries, name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_GE(e->bytes.size(), formats::map::kBytes) << name;
  }
}

TEST(MapSource, CompilesRowsCellsAndHeights) {
  std::vector<std::uint8_t> map;
  std::string error;
  std::string source = "# a comment\n\nrow 3: 5 . 7@20";
  for (int i = 3; i < 35; ++i) source += " .";
  source += "   # trailing comment\nrow 126-127:";
  for (int i = 0; i < 35; ++i) source += " 0";
  ASSERT_TRUE(stagedata::compileMap(source + "\n", map, error)) << error;
  ASSERT_EQ(map.size(), 8960u);
  auto cell = [&](int row, int c) { return std::pair<int, int>(map[(row * 35 + c) * 2], map[(row * 35 + c) * 2 + 1]); };
  EXPECT_EQ(cell(3, 0), (std::pair<int, int>(5, 0)));
  EXPECT_EQ(cell(3, 1), (std::pair<int, int>(255, 0))) << "'.' names the empty entry 255";
  EXPECT_EQ(cell(3, 2), (std::pair<int, int>(7, 20)));
  EXPECT_EQ(cell(0, 0), (std::pair<int, int>(255, 0))) << "rows not given are empty";
  EXPECT_EQ(cell(126, 34), (std::pair<int, int>(0, 0)));
  EXPECT_EQ(cell(127, 17), (std::pair<int, int>(0, 0)));
}

TEST(MapSource, RejectsBadLinesNamingTheLine) {
  std::string dots;
  for (int i = 0; i < 35; ++i) dots += " .";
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
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> map;
    std::string error;
    EXPECT_FALSE(stagedata::compileMap(c.source, map, error)) << c.why;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << c.why << ": " << error;
    EXPECT_TRUE(map.empty()) << c.why;
  }
}

}  // namespace
