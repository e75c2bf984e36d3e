// The stage map file: 128 rows of 35 cells of two bytes, read back as written; a file too
// short is no map, bytes past the end are ignored.
#include <gtest/gtest.h>

#include <vector>

#include "formats/map.h"

namespace {

using formats::map::Map;

TEST(MapFile, CellsAreWrittenRowAfterRowAndReadBack) {
  Map map;
  map.at(0, 0) = {3, 0};
  // Column 34 is the last of its row, so this cell and the one in row 127 show where a row ends
  // and the last row begins.
  map.at(0, 34) = {22, 5};
  map.at(127, 17) = {20, 255};
  const std::vector<std::uint8_t> bytes = formats::map::write(map);
  ASSERT_EQ(bytes.size(), formats::map::kBytes);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[2 * 34], 22);
  EXPECT_EQ(bytes[2 * 34 + 1], 5);
  // A row is 35 * 2 = 70 bytes, so this cell starts at 70 * 127 + 34 = 8924 of 8960, with the
  // frame first and the height after it.
  EXPECT_EQ(bytes[70 * 127 + 2 * 17], 20);
  EXPECT_EQ(bytes[70 * 127 + 2 * 17 + 1], 255);
  EXPECT_EQ(bytes[2], formats::map::kEmptyFrame) << "an untouched cell is empty";
  EXPECT_EQ(bytes[3], 0);

  Map back;
  ASSERT_TRUE(formats::map::read(bytes.data(), bytes.size(), back));
  // Writing the map again compares all cells at once.
  EXPECT_EQ(formats::map::write(back), bytes);
  EXPECT_EQ(back.at(0, 34).height, 5);
}

TEST(MapFile, AShortFileIsNoMapAndTrailingBytesAreIgnored) {
  Map map;
  map.at(5, 5) = {1, 2};
  std::vector<std::uint8_t> bytes = formats::map::write(map);
  Map kept;
  kept.at(0, 0) = {9, 9};
  // The last size is one byte short of a full map.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, formats::map::kBytes - 1}) {
    EXPECT_FALSE(formats::map::read(bytes.data(), size, kept)) << size;
    EXPECT_EQ(kept.at(0, 0).frame, 9) << "a refused file leaves the map alone";
  }
  EXPECT_FALSE(formats::map::read(nullptr, formats::map::kBytes, kept));
  bytes.resize(formats::map::kBytes + 10, 0xAB);
  ASSERT_TRUE(formats::map::read(bytes.data(), bytes.size(), kept));
  EXPECT_EQ(kept.at(5, 5).height, 2);
  // A successful read replaces the whole map, so the 9 set above is gone.
  EXPECT_EQ(kept.at(0, 0).frame, formats::map::kEmptyFrame);
}

}  // namespace
