// The bounds of the pack mount: an entry too deep or with too long a name is skipped with
// a log line while the others load, a pack listing too many entries (or whose names make
// too many files and folders) is refused whole, and
// the check keeps every kind of zip PhysFS reads (bytes before the zip, Zip64 end records).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/file.h"
#include "files/support/files_engine.h"
#include "files/support/stored_zip.h"

namespace {

using filestest::FilesEngine;
using filestest::storedZip;
using filestest::ZipEntry;

// `folders` folders, then the file f.txt.
std::string nested(std::size_t folders) {
  std::string name;
  for (std::size_t i = 0; i < folders; ++i) name += "d/";
  return name + "f.txt";
}

// Joined by append: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string join(std::string a, const std::string& b) { return a.append(b); }

void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// The same zip with Zip64 end records, as tools write for large archives.
std::vector<std::uint8_t> withZip64End(std::vector<std::uint8_t> zip, std::size_t entries) {
  const std::uint8_t* end = &zip[zip.size() - 22];
  const std::uint64_t cdBytes = end[12] | end[13] << 8 | end[14] << 16 | std::uint64_t(end[15]) << 24;
  const std::uint64_t cdOffset = end[16] | end[17] << 8 | end[18] << 16 | std::uint64_t(end[19]) << 24;
  zip.resize(zip.size() - 22);
  // Offsets are recorded from the zip's own start, after any bytes before it.
  const std::uint64_t prepended = zip.size() - (cdOffset + cdBytes);
  const std::uint64_t zip64End = zip.size() - prepended;
  put(zip, 0x06064b50, 4);
  put(zip, 44, 8);
  put(zip, 45, 2);
  put(zip, 45, 2);
  put(zip, 0, 4);
  put(zip, 0, 4);
  put(zip, entries, 8);
  put(zip, entries, 8);
  put(zip, cdBytes, 8);
  put(zip, cdOffset, 8);
  put(zip, 0x07064b50, 4);
  put(zip, 0, 4);
  put(zip, zip64End, 8);
  put(zip, 1, 4);
  put(zip, 0x06054b50, 4);
  put(zip, 0, 4);
  put(zip, 0xFFFF, 2);
  put(zip, 0xFFFF, 2);
  put(zip, 0xFFFFFFFF, 4);
  put(zip, 0xFFFFFFFF, 4);
  put(zip, 0, 2);
  return zip;
}

class PackBounds : public FilesEngine {
 protected:
  bool logged(const std::string& line) const {
    return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
  }
};

TEST_F(PackBounds, EntriesTooDeepOrWithTooLongANameAreSkippedAndTheRestLoad) {
  const std::string longest = std::string(251, 'n') + ".txt";
  const std::vector<ZipEntry> entries = {
      {"ok.txt", "ok"},
      {nested(15), "sixteen levels"},
      {join("e/", nested(15)), "seventeen levels"},
      {longest, "255 bytes"},
      {join("n", longest), "256 bytes"},
      {nested(30000), "thirty thousand folders"},
  };
  const std::vector<std::uint8_t> zip = storedZip(entries);
  std::vector<std::uint8_t> prefixed(100, 'x');
  prefixed.insert(prefixed.end(), zip.begin(), zip.end());
  struct Form {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Form forms[] = {
      {"plain", zip},
      {"bytes before the zip", prefixed},
      {"Zip64 end records", withZip64End(zip, entries.size())},
      {"bytes before a Zip64", withZip64End(prefixed, entries.size())},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.what);
    logLines_.clear();
    writeFile("qx.p", form.bytes);
    ASSERT_TRUE(start());
    EXPECT_EQ(loadText("ok.txt"), "ok");
    EXPECT_EQ(loadText(nested(15)), "sixteen levels");
    EXPECT_EQ(loadText(longest), "255 bytes");
    EXPECT_EQ(loadText(join("e/", nested(15))), "<none>");
    EXPECT_EQ(loadText(join("n", longest)), "<none>");
    EXPECT_TRUE(logged("files: the pack qx.p entry e/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/f.txt is skipped: it is 17 levels "
                       "deep, more than 16"));
    EXPECT_TRUE(logged("files: the pack qx.p entry " + join("n", longest).substr(0, 64) +
                       "... is skipped: its name is 256 bytes long, more than 255"));
    EXPECT_TRUE(logged("files: the pack qx.p entry " + nested(30000).substr(0, 64) +
                       "... is skipped: its name is 60005 bytes long, more than 255"));
    stop();
  }
}

TEST_F(PackBounds, SkippedEntriesPastTheEighthAreCountedInOneLine) {
  std::vector<ZipEntry> entries = {{"ok.txt", "ok"}};
  for (int i = 0; i < 11; ++i) entries.push_back({join(std::to_string(i) + "/", nested(16)), "deep"});
  writeFile("qx.p", storedZip(entries));
  ASSERT_TRUE(start());
  EXPECT_EQ(loadText("ok.txt"), "ok");
  const auto named = std::count_if(logLines_.begin(), logLines_.end(), [](const std::string& l) {
    return l.find("is skipped: it is 18 levels deep") != std::string::npos;
  });
  EXPECT_EQ(named, 8);
  EXPECT_TRUE(logged("files: the pack qx.p has 3 more entries skipped"));
}

// Too many entries refuse the whole pack: a pack with some of its files dropped at random
// would start a game that fails later and far from the cause.
TEST_F(PackBounds, APackListingMoreThan16384EntriesIsRefusedWhole) {
  for (const std::size_t count : {std::size_t(16384), std::size_t(16385)}) {
    SCOPED_TRACE(count);
    logLines_.clear();
    std::vector<ZipEntry> entries;
    for (std::size_t i = 0; i < count; ++i) entries.push_back({join("e", std::to_string(i)), "x"});
    writeFile("qx.p", storedZip(entries));
    writeFile("loose.txt", "still here");
    ASSERT_TRUE(start());
    EXPECT_EQ(loadText("loose.txt"), "still here");
    const bool refused = count > 16384;
    EXPECT_EQ(loadText(join("e", std::to_string(count - 1))), refused ? "<none>" : "x");
    EXPECT_EQ(logged("files: the pack qx.p is damaged and ignored (it lists 16385 entries, more than 16384); loose "
                     "files only"),
              refused);
    stop();
  }
}

// The tree PhysFS builds holds a node for each folder too: 1,100 entries 16 levels deep,
// each in folders of its own, make 17,600 files and folders.
TEST_F(PackBounds, APackWhoseNamesMakeMoreThan16384FilesAndFoldersIsRefusedWhole) {
  std::vector<ZipEntry> entries;
  for (int i = 0; i < 1100; ++i) entries.push_back({join(std::to_string(i) + "/", nested(14)), "x"});
  writeFile("qx.p", storedZip(entries));
  ASSERT_TRUE(start());
  EXPECT_EQ(loadText(join("0/", nested(14))), "<none>");
  EXPECT_TRUE(logged("files: the pack qx.p is damaged and ignored (its names make more than 16384 files and "
                     "folders); loose files only"));
}

}  // namespace
