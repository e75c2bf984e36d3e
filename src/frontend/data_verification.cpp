#include "frontend/data_verification.h"

#include <md5.h>

#include <cstring>

#include "engine/file.h"

std::string md5Hex(const std::uint8_t* data, std::size_t size) {
  MD5_CTX context;
  MD5Init(&context);
  if (size > 0) MD5Update(&context, data, size);
  std::uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * MD5_DIGEST_LENGTH);
  for (std::uint8_t byte : digest) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0x0F]);
  }
  return text;
}

bool verifyFiles(std::span<const VerifiedFile> table, const FileDigester& digest) {
  for (const VerifiedFile& row : table) {
    std::string actual;
    if (!digest(row.name, actual)) return false;
    // Case matters: the table is written in lowercase, as md5Hex writes.
    if (actual != row.md5) return false;
  }
  return true;
}

bool verifyShippedData() {
  return verifyFiles(kVerificationTable, [](std::string_view name, std::string& md5) {
    const engine::file::Blob blob = engine::file::load(name);
    if (!blob) return false;
    md5 = md5Hex(blob.data(), blob.size());
    return true;
  });
}
