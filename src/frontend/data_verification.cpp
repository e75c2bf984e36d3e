/*
 * Hashes files with MD5 and compares the hexadecimal text with a table; the file access is passed
 * in as a function, so the comparison does not depend on the loader.
 */
#include "frontend/data_verification.h"

#include <md5.h>

#include <cstring>

#include "engine/file.h"
#include "engine/log.h"

std::string md5Hex(const std::uint8_t* data, std::size_t size) {
  MD5_CTX context;
  MD5Init(&context);
  // Empty input skips the update, so data may be null when size is 0; the result is the MD5 of no
  // bytes.
  if (size > 0) MD5Update(&context, data, size);
  std::uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * MD5_DIGEST_LENGTH);
  for (std::uint8_t byte : digest) {
    // High half first: 0xA5 becomes "a5".
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0x0F]);
  }
  return text;
}

// An empty table passes.
bool verifyFiles(std::span<const VerifiedFile> table, const FileDigester& digest) {
  bool allMatch = true;
  for (const VerifiedFile& row : table) {
    std::string actual;
    if (!digest(row.name, actual)) {
      engine::log("verify: %s is missing or cannot be read", row.name);
      allMatch = false;
    } else if (actual != row.md5) {
      // Case matters: the table is written in lowercase, as md5Hex writes.
      engine::log("verify: %s differs from the shipped file (MD5 %s, expected %s)", row.name, actual.c_str(), row.md5);
      allMatch = false;
    }
  }
  return allMatch;
}

bool verifyShippedData() {
  return verifyFiles(kVerificationTable, [](std::string_view name, std::string& md5) {
    const engine::file::Blob blob = engine::file::load(name);
    // A failed load is told apart from an empty digest, so verifyFiles logs it as missing.
    if (!blob) return false;
    md5 = md5Hex(blob.data(), blob.size());
    return true;
  });
}
