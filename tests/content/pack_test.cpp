// The pack layout: a plain zip of stored entries, sorted by name, with fixed times, that
// any zip reader opens; and the names the writer refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/whole_file.h"
#include "content/support/shipped_pack.h"
#include "formats/shipped_files.h"
#include "pack/stored_zip.h"

namespace {

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// Walks the local headers from the start of the file, as a streaming unzip tool would, and
// checks the fixed fields of every entry.
void expectFixedLocalHeaders(const std::vector<std::uint8_t>& zip, std::size_t entries) {
  std::size_t at = 0;
  std::string previous;
  for (std::size_t i = 0; i < entries; ++i) {
    ASSERT_LE(at + 30, zip.size());
    ASSERT_EQ(u32(zip, at), 0x04034b50u) << "entry " << i;
    EXPECT_EQ(u16(zip, at + 4), 10) << "version needed, entry " << i;
    EXPECT_EQ(u16(zip, at + 6), 0) << "flags (no data descriptor), entry " << i;
    EXPECT_EQ(u16(zip, at + 8), 0) << "method stored, entry " << i;
    EXPECT_EQ(u16(zip, at + 10), 0x0000) << "time, entry " << i;
    EXPECT_EQ(u16(zip, at + 12), 0x0021) << "date 1980-01-01, entry " << i;
    EXPECT_EQ(u32(zip, at + 18), u32(zip, at + 22)) << "sizes, entry " << i;
    EXPECT_EQ(u16(zip, at + 28), 0) << "extra field, entry " << i;
    const std::string name(zip.begin() + static_cast<std::ptrdiff_t>(at + 30),
                           zip.begin() + static_cast<std::ptrdiff_t>(at + 30 + u16(zip, at + 26)));
    EXPECT_LT(previous, name) << "entries in byte order of their names";
    previous = name;
    at += 30 + u16(zip, at + 26) + u32(zip, at + 22);
  }
  EXPECT_EQ(u32(zip, at), 0x02014b50u) << "the central directory follows the last entry";
}

TEST(Pack, ShippedPackIsAStoredZipWithSortedNamesAndFixedTimes) {
  std::string error;
  const auto* entries = content_test::shippedPack(&error);
  ASSERT_NE(entries, nullptr) << error;
  ASSERT_FALSE(entries->empty());
  EXPECT_TRUE(std::is_sorted(entries->begin(), entries->end(),
                             [](const pack::Entry& a, const pack::Entry& b) { return a.name < b.name; }));
  std::vector<std::uint8_t> zip;
  ASSERT_TRUE(formats::readFile(content_test::packPath(), zip));
  expectFixedLocalHeaders(zip, entries->size());
  // Twenty-two bytes of end record and no archive comment.
  EXPECT_EQ(u16(zip, zip.size() - 2), 0);
}

// The pack holds exactly the files of the one list of shipped names (formats/shipped_files.h)
// that have a maker and are not loose: the names the game opens, spelled as it asks for them.
// Loose files (the music) lie beside the pack instead.
TEST(Pack, ShippedPackHoldsExactlyTheListedFilesThatHaveAMaker) {
  const auto* entries = content_test::shippedPack();
  ASSERT_NE(entries, nullptr);
  std::set<std::string> listed, packed;
  for (const formats::ShippedFile& f : formats::kShippedFiles) {
    EXPECT_TRUE(listed.insert(f.name).second) << f.name << " is listed twice";
    if (*f.madeBy == '\0' || f.loose) {
      EXPECT_EQ(content_test::findEntry(*entries, f.name), nullptr) << f.name << " has no maker or is loose, but is packed";
      listed.erase(f.name);
    }
  }
  for (const pack::Entry& e : *entries) packed.insert(e.name);
  EXPECT_EQ(packed, listed);
  for (const char* name : {"s/qx.lua", "map/st13b.map", "img/wp/qxwp_g_1280.png", "font/qxj_00.lag"}) {
    EXPECT_TRUE(packed.count(name)) << name;
  }
}

TEST(Pack, WriterSortsAndReadsBackWhatItWrote) {
  std::vector<pack::Entry> in = {{"s/b.lua", {'b'}}, {"map/a.map", {}}, {"img/wp/x.png", {1, 2, 3}}};
  std::vector<std::uint8_t> zip, again;
  std::string error;
  ASSERT_TRUE(pack::buildStoredZip(in, zip, error)) << error;
  std::reverse(in.begin(), in.end());
  ASSERT_TRUE(pack::buildStoredZip(in, again, error)) << error;
  EXPECT_EQ(zip, again) << "the order given does not change the bytes";

  std::vector<pack::Entry> out;
  ASSERT_TRUE(pack::readStoredZip(zip, out, error)) << error;
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].name, "img/wp/x.png");
  EXPECT_EQ(out[0].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(out[1].name, "map/a.map");
  EXPECT_TRUE(out[1].bytes.empty());
  EXPECT_EQ(out[2].name, "s/b.lua");
}

TEST(Pack, WriterRefusesNamesThatAreNotPlainRelativePaths) {
  for (const char* bad : {"", "/s/qx.lua", "s/", "s//qx.lua", "s/../qx.lua", "./s/qx.lua", "s\\qx.lua",
                          "C:/qx.lua", "s/q x.lua", "s/\xe3\x81\x82.lua"}) {
    std::vector<std::uint8_t> zip;
    std::string error;
    EXPECT_FALSE(pack::buildStoredZip({{bad, {1}}}, zip, error)) << "'" << bad << "'";
    EXPECT_NE(error, "") << "'" << bad << "'";
  }
  std::vector<std::uint8_t> zip;
  std::string error;
  EXPECT_FALSE(pack::buildStoredZip({{"s/qx.lua", {1}}, {"s/qx.lua", {2}}}, zip, error));
  EXPECT_NE(error.find("duplicate"), std::string::npos);
}

TEST(Pack, ReaderRejectsDamagedArchives) {
  std::vector<std::uint8_t> zip;
  std::string error;
  ASSERT_TRUE(pack::buildStoredZip({{"a.txt", {'h', 'i'}}, {"b.txt", {'!'}}}, zip, error));
  struct Case {
    const char* what;
    std::size_t offset;  // byte to flip
  };
  const std::size_t firstData = 30 + 5;
  for (const Case& c : {Case{"local signature", 0}, Case{"entry data (CRC)", firstData},
                        Case{"central signature", zip.size() - 22 - 2 * (46 + 5)},
                        Case{"end record", zip.size() - 22}}) {
    std::vector<std::uint8_t> damaged = zip;
    damaged[c.offset] ^= 0x5A;
    std::vector<pack::Entry> out;
    EXPECT_FALSE(pack::readStoredZip(damaged, out, error)) << c.what;
  }
  std::vector<pack::Entry> out;
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, zip.size() - 1}) {
    std::vector<std::uint8_t> truncated(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(pack::readStoredZip(truncated, out, error)) << "cut at " << cut;
  }
}

// A pack that cannot be written stops the build: vt_pack ends with a failure naming the file
// and the reason, and leaves nothing behind.
TEST(Pack, AFailedWriteEndsTheToolNamingTheFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vt_pack_fail_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "tree");
  ASSERT_TRUE(formats::writeFileAtomic((dir / "tree" / "a.txt").string(), {'a'}));
  ASSERT_TRUE(formats::writeFileAtomic((dir / "names.txt").string(), {'a', '.', 't', 'x', 't', '\n'}));
  ASSERT_TRUE(formats::writeFileAtomic((dir / "blocker").string(), {'x'}));
  const std::string pack = (dir / "blocker" / "qx.p").string();  // a file stands where its folder should
  const std::string command = std::string(VT_PACK_TOOL) + " " + pack + " " + (dir / "tree").string() + " " +
                              (dir / "names.txt").string() + " 2>&1";
  std::FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) said += buffer;
  const int status = ::pclose(out);
  EXPECT_NE(status, 0) << said;
  EXPECT_NE(said.find(pack + ": "), std::string::npos) << said;
  fs::remove_all(dir);
}

}  // namespace
