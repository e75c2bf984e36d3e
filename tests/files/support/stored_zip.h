#pragma once
// A tiny zip writer for the tests: stored entries, fixed times, as our packs are written.
#include <cstdint>
#include <string>
#include <vector>

namespace filestest {

struct ZipEntry {
  std::string name;
  std::string bytes;
};

std::vector<std::uint8_t> storedZip(const std::vector<ZipEntry>& entries);

}  // namespace filestest
