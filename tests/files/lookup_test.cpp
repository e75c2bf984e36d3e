// Where a data path is found: a loose file under the root wins over the pack, a name in
// neither is not found, a damaged pack is ignored while loose files still work, and paths
// that can never name data are refused.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/file.h"
#include "files/support/fifo_guard.h"
#include "files/support/files_engine.h"
#include "files/support/stored_zip.h"

namespace {

using filestest::FilesEngine;
using filestest::storedZip;

class Lookup : public FilesEngine {
 protected:
  bool logged(const std::string& part) const {
    return std::any_of(logLines_.begin(), logLines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

TEST_F(Lookup, LooseFileWinsOverThePackAndPackEntriesFillTheRest) {
  writeFile("qx.p", storedZip({{"s/qx.lua", "from the pack"}, {"img/only.png", "pack only"}}));
  writeFile("s/qx.lua", "loose");
  ASSERT_TRUE(start());

  EXPECT_EQ(loadText("s/qx.lua"), "loose");
  EXPECT_EQ(loadText("img/only.png"), "pack only");
  EXPECT_TRUE(engine::file::exists("s/qx.lua"));
  EXPECT_TRUE(engine::file::exists("img/only.png"));
  // Directories are no data files.
  EXPECT_FALSE(engine::file::exists("img"));
}

TEST_F(Lookup, AMissingFileIsNotFound) {
  writeFile("qx.p", storedZip({{"a.txt", "a"}}));
  ASSERT_TRUE(start());
  EXPECT_FALSE(engine::file::load("map/st01.map"));
  EXPECT_FALSE(engine::file::exists("map/st01.map"));
  EXPECT_EQ(engine::file::open("map/st01.map"), engine::kNone);
}

TEST_F(Lookup, NoPackAtAllLeavesTheLooseFiles) {
  writeFile("s/qx.lua", "loose");
  ASSERT_TRUE(start());
  EXPECT_EQ(loadText("s/qx.lua"), "loose");
  EXPECT_TRUE(logged("no pack"));
}

TEST_F(Lookup, AnEmptyFileIsFoundWithSizeZero) {
  writeFile("empty.txt", "");
  writeFile("qx.p", storedZip({{"packed_empty.txt", ""}}));
  ASSERT_TRUE(start());
  for (const char* name : {"empty.txt", "packed_empty.txt"}) {
    engine::file::Blob blob = engine::file::load(name);
    EXPECT_TRUE(blob) << name;
    EXPECT_EQ(blob.size(), 0u) << name;
  }
}

struct DamagedPack {
  const char* what;
  std::vector<std::uint8_t> (*bytes)();
};

std::vector<std::uint8_t> goodPack() { return storedZip({{"in/pack.txt", "packed text"}, {"b.txt", "bbbb"}}); }

const DamagedPack kDamagedPacks[] = {
    {"garbage", [] { return std::vector<std::uint8_t>(300, 0x5A); }},
    {"empty file", [] { return std::vector<std::uint8_t>{}; }},
    {"cut in half", [] {
       auto z = goodPack();
       z.resize(z.size() / 2);
       return z;
     }},
    {"end record cut off", [] {
       auto z = goodPack();
       z.resize(z.size() - 10);
       return z;
     }},
    {"central directory offset past the end", [] {
       auto z = goodPack();
       const std::size_t at = z.size() - 22 + 16;
       z[at] = 0xFF, z[at + 1] = 0xFF, z[at + 2] = 0xFF, z[at + 3] = 0x7F;
       return z;
     }},
    {"central directory signature broken", [] {
       auto z = goodPack();
       const std::size_t eocd = z.size() - 22;
       const std::size_t central = z[eocd + 16] | (z[eocd + 17] << 8);
       z[central] = 'X';
       return z;
     }},
};

TEST_F(Lookup, ADamagedPackIsTreatedAsAbsentAndLooseFilesStillWork) {
  for (const DamagedPack& damaged : kDamagedPacks) {
    SCOPED_TRACE(damaged.what);
    logLines_.clear();
    writeFile("qx.p", damaged.bytes());
    writeFile("loose.txt", "still here");
    ASSERT_TRUE(start());
    EXPECT_EQ(loadText("loose.txt"), "still here");
    EXPECT_EQ(loadText("in/pack.txt"), "<none>");
    EXPECT_TRUE(logged("qx.p"));
    stop();
  }
}

TEST_F(Lookup, AnEntryWhoseLocalHeaderIsBrokenIsNotFoundButTheOthersAre) {
  auto zip = storedZip({{"a.txt", "first"}, {"b.txt", "second"}});
  zip[0] = 'X';  // the local header of a.txt
  writeFile("qx.p", zip);
  ASSERT_TRUE(start());
  EXPECT_EQ(loadText("a.txt"), "<none>");
  EXPECT_EQ(loadText("b.txt"), "second");
}

// Bytes of an entry changed inside the pack (the CRC its records give is the old one): the
// whole-file load finds them damaged, logs the entry and reads it as unreadable; the other
// entries, and a loose file of the damaged name, still load. A stream, which checks no CRC,
// still opens it.
TEST_F(Lookup, APackEntryThatFailsItsCrcIsLoggedAndReadAsUnreadable) {
  const std::string intact = "sixteen bytes ok and some more to flip inside";
  auto zip = storedZip({{"img/a.png", intact}, {"s/b.lua", "second"}});
  const auto at = std::search(zip.begin(), zip.end(), intact.begin(), intact.end());
  ASSERT_NE(at, zip.end());
  for (int i = 8; i < 24; ++i) at[i] = std::uint8_t(at[i] ^ 0x5A);
  writeFile("qx.p", zip);
  ASSERT_TRUE(start());
  EXPECT_EQ(loadText("img/a.png"), "<none>");
  EXPECT_EQ(loadText("s/b.lua"), "second");
  const std::string expected = "files: the pack qx.p entry img/a.png is damaged (CRC-32 ";
  EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(),
                          [&](const std::string& l) { return l.rfind(expected, 0) == 0; }),
            1);
  EXPECT_NE(engine::file::open("img/a.png"), engine::kNone);
  stop();

  writeFile("img/a.png", "loose");
  ASSERT_TRUE(start());
  EXPECT_EQ(loadText("img/a.png"), "loose");
}

// A loose file that is not a regular file is refused before PhysFS opens it (opening a FIFO
// waits for a writer for ever); it is not found, even where the pack holds that name, and
// a link to a regular file still works as before.
TEST_F(Lookup, ALooseFileThatIsNoRegularFileIsRefusedWithALogLine) {
  writeFile("qx.p", storedZip({{"s/qx.lua", "from the pack"}}));
  writeFile("elsewhere/real.txt", "linked in");
  std::filesystem::create_directories(root_ / "s");
  std::filesystem::create_directories(root_ / "snd");
  std::filesystem::create_directories(root_ / "img");
  testsupport::FifoGuard shadowing(root_ / "s" / "qx.lua");
  testsupport::FifoGuard linkedTo(root_ / "elsewhere" / "pipe");
  std::filesystem::create_symlink(root_ / "elsewhere" / "pipe", root_ / "snd" / "a.wav");
  std::filesystem::create_symlink(root_ / "elsewhere" / "real.txt", root_ / "img" / "linked.txt");
  ASSERT_TRUE(shadowing.made() && linkedTo.made());
  ASSERT_TRUE(start());

  for (const char* name : {"s/qx.lua", "snd/a.wav"}) {
    SCOPED_TRACE(name);
    logLines_.clear();
    EXPECT_FALSE(engine::file::load(name));
    EXPECT_EQ(engine::file::open(name), engine::kNone);
    EXPECT_FALSE(engine::file::exists(name));
    EXPECT_TRUE(logged(std::string("files: ") + name + " is a FIFO, not a regular file, and is refused"));
  }
  EXPECT_EQ(loadText("img/linked.txt"), "linked in");
  EXPECT_FALSE(shadowing.released());
  EXPECT_FALSE(linkedTo.released());
}

TEST_F(Lookup, PathsThatCanNeverNameDataAreRefused) {
  writeFile("secret.txt", "outside the data");
  const std::filesystem::path outer = root_;
  root_ = root_ / "data";
  writeFile("s/qx.lua", "inside");
  ASSERT_TRUE(start());
  const std::string absolute = (outer / "secret.txt").string();
  for (const std::string& bad : {absolute, std::string("../secret.txt"), std::string("s/../../secret.txt"),
                                 std::string("s/../s/qx.lua"), std::string(""), std::string("/"),
                                 std::string("s\\qx.lua"), std::string("C:s/qx.lua")}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(engine::file::load(bad));
    EXPECT_FALSE(engine::file::exists(bad));
    EXPECT_EQ(engine::file::open(bad), engine::kNone);
  }
  // Harmless spellings of a good path are accepted.
  EXPECT_EQ(loadText("./s/qx.lua"), "inside");
  EXPECT_EQ(loadText("s//qx.lua"), "inside");
  root_ = outer;  // so that TearDown removes everything
}

}  // namespace
