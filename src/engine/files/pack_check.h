#pragma once
// The pack's central directory read and bounded before PhysFS sees it. Engine-internal.
//
// PhysFS builds a tree node for every folder of every entry name, each holding the whole
// path, so one name thousands of folders deep costs gigabytes at mount. The check reads the
// zip's end records and central directory itself, drops the entries that exceed the
// bounds below, and gives back the tail of an archive (the approved central directory and
// fresh end records) that replaces the original's from `keepBytes` on. PhysFS then mounts
// that view, so it reads no central directory that the check has not read and approved.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::detail::pack {

// Bounds far above what the game ships (under a hundred entries, at most three folders
// deep, names under 40 bytes); docs/formats/pack.md gives the reasons.
// kMaxEntries bounds both the entries listed and the files and folders their names make.
constexpr std::size_t kMaxEntries = 16384;
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxDepth = 16;

// Reads `length` bytes at `offset` of the archive into `out`; false when they are not all
// there.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t length, std::uint8_t* out)>;

struct SkippedEntry {
  std::string name;  // printable, at most 64 bytes of the stored name
  std::string why;
};

// What the central directory says of a kept file entry's contents.
struct EntryDigest {
  std::uint32_t crc32 = 0;
  std::uint64_t size = 0;  // uncompressed bytes
};

struct CheckedArchive {
  bool usable = false;
  std::string refusal;  // why the whole archive is refused, when it is
  std::uint64_t keepBytes = 0;     // bytes of the original that the view keeps, from 0
  std::vector<std::uint8_t> tail;  // what follows them in the view
  std::size_t entries = 0;         // entries kept
  std::vector<SkippedEntry> skipped;
  // The CRC-32 of each kept file entry, by its name as stored. A name listed twice with
  // different contents is left out: which copy a reader gets is not ours to say.
  std::unordered_map<std::string, EntryDigest> digests;
};

// Checks the zip of `size` bytes that `read` reads.
CheckedArchive checkArchive(std::uint64_t size, const ReadAt& read);

}  // namespace engine::detail::pack
