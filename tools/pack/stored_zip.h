#pragma once
// The pack qx.p as we write it (docs/formats/pack.md): a zip of stored entries with fixed
// times, entries sorted by name, so that the same files always give the same bytes.
// The reader here understands exactly that layout; the game reads packs through PhysFS.
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct Entry {
  std::string name;                 // relative path, '/' separators
  std::vector<std::uint8_t> bytes;  // file contents
};

// False with `error` set when a name is unusable (empty, absolute, "..", a duplicate) or the
// archive would exceed the 32-bit zip limits. Entries are written in byte order of their names.
bool buildStoredZip(std::vector<Entry> entries, std::vector<std::uint8_t>& out, std::string& error);

// Reads a zip of stored entries: the central directory's names in its order, each entry's
// data checked against its local header and CRC. False with `error` for anything else.
bool readStoredZip(const std::vector<std::uint8_t>& zip, std::vector<Entry>& out, std::string& error);

}  // namespace pack
