// The boot screen's table of digests is made from the shipped files: every row must match
// the MD5 of the file in the pack, in the boot screen's order.
#include <gtest/gtest.h>
#include <md5.h>

#include <string>

#include "content/support/shipped_pack.h"
#include "frontend/verification_table.h"

namespace {

// Checks the boot screen's table in two steps: its names against a list written out here, then its
// digests against the bytes held in the pack. Both tests read kVerificationTable. The second looks
// each row up by name, hashes the entry's bytes through md5Hex and compares the hex text, so only
// the first test notices a changed order.
std::string md5Hex(const std::vector<std::uint8_t>& bytes) {
  // The length counts the 32 hex digits and the closing zero, so the array converts to a string as
  // it stands.
  char hex[MD5_DIGEST_STRING_LENGTH];
  MD5Data(bytes.data(), bytes.size(), hex);
  return hex;
}

TEST(Digests, TableListsTheFortyFilesInTheBootScreensOrder) {
  const char* expected[kVerifiedFileCount] = {
      "s/qx.lua",      "s/st01.lua",    "s/st02.lua",    "s/st03.lua",    "s/st04.lua",
      "s/st05.lua",    "s/st06.lua",    "s/st07.lua",    "s/st08.lua",    "s/st09.lua",
      "s/st10.lua",    "s/st11.lua",    "s/st12.lua",    "s/st13.lua",    "s/st14.lua",
      "s/st15.lua",    "s/st16.lua",    "s/st17.lua",    "s/st18.lua",    "map/st01.map",
      "map/st01b.map", "map/st02.map",  "map/st03.map",  "map/st04.map",  "map/st05.map",
      "map/st06.map",  "map/st06b.map", "map/st07.map",  "map/st08.map",  "map/st09.map",
      "map/st10.map",  "map/st11.map",  "map/st12.map",  "map/st13.map",  "map/st13b.map",
      "map/st14.map",  "map/st15.map",  "map/st16.map",  "map/st17.map",  "map/st18.map"};
  for (int i = 0; i < kVerifiedFileCount; ++i) {
    EXPECT_STREQ(kVerificationTable[i].name, expected[i]) << "row " << i + 1;
  }
}

TEST(Digests, EveryRowMatchesTheShippedFile) {
  std::string error;
  const auto* entries = content_test::shippedPack(&error);
  ASSERT_NE(entries, nullptr) << error;
  for (const VerifiedFile& row : kVerificationTable) {
    const pack::Entry* e = content_test::findEntry(*entries, row.name);
    ASSERT_NE(e, nullptr) << row.name << " is not in the pack";
    EXPECT_EQ(md5Hex(e->bytes), row.md5) << row.name;
    const std::string digest = row.md5;
    // When the comparison above fails, this tells a misspelled digest, such as one in capitals,
    // from one that merely differs.
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << row.name;
  }
}

}  // namespace
