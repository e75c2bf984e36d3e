#include "engine/files/pack_check.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace engine::detail::pack {

namespace {

constexpr std::uint32_t kCentralSig = 0x02014b50;
constexpr std::uint32_t kEndSig = 0x06054b50;
constexpr std::uint32_t kZip64EndSig = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSig = 0x07064b50;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kZip64EndBytes = 56;
constexpr std::size_t kZip64LocatorBytes = 20;
constexpr std::size_t kCentralBytes = 46;
constexpr std::size_t kMaxComment = 0xFFFF;

std::uint16_t get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t get32(const std::uint8_t* p) { return std::uint32_t(get16(p)) | std::uint32_t(get16(p + 2)) << 16; }
std::uint64_t get64(const std::uint8_t* p) { return std::uint64_t(get32(p)) | std::uint64_t(get32(p + 4)) << 32; }

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  put32(out, std::uint32_t(v));
  put32(out, std::uint32_t(v >> 32));
}

CheckedArchive refuse(const std::string& why) {
  CheckedArchive out;
  out.refusal = why;
  return out;
}

// Where the central directory is, as the archive's end records say.
struct Directory {
  std::uint64_t start = 0;  // offset in the file
  std::uint64_t bytes = 0;
  std::uint64_t recordedOffset = 0;  // as written, before bytes prepended to the zip
  std::uint64_t entries = 0;
  bool zip64 = false;
  std::uint16_t zip64MadeBy = 45;
};

// Finds and reads the end records the way PhysFS does: the last end-of-central-directory
// signature in the final 64 KiB, whose comment must end the file, and the Zip64 records
// when a locator sits right before it. Empty `why` when found.
Directory readEnd(std::uint64_t size, const ReadAt& read, std::string& why) {
  Directory d;
  if (size < kEndBytes) {
    why = "too short for a zip";
    return d;
  }
  const std::size_t window = std::size_t(std::min<std::uint64_t>(size, kEndBytes + kMaxComment));
  std::vector<std::uint8_t> tail(window);
  if (!read(size - window, window, tail.data())) {
    why = "cannot be read";
    return d;
  }
  std::size_t at = window - kEndBytes + 1;
  do {
    if (at == 0) {
      why = "no end of central directory";
      return d;
    }
    --at;
  } while (get32(&tail[at]) != kEndSig);
  const std::uint8_t* end = &tail[at];
  const std::uint64_t endPosition = size - window + at;
  if (get16(end + 4) != 0 || get16(end + 6) != 0 || get16(end + 8) != get16(end + 10)) {
    why = "spans several disks";
    return d;
  }
  if (endPosition + kEndBytes + get16(end + 20) != size) {
    why = "its end record does not end the file";
    return d;
  }

  std::uint8_t locator[kZip64LocatorBytes];
  if (endPosition >= kZip64LocatorBytes && read(endPosition - kZip64LocatorBytes, sizeof locator, locator) &&
      get32(locator) == kZip64LocatorSig) {
    // The Zip64 end record is taken from where it must sit, right before its locator.
    const std::uint64_t locatorPosition = endPosition - kZip64LocatorBytes;
    std::uint8_t z[kZip64EndBytes];
    if (get32(locator + 4) != 0 || get32(locator + 16) != 1 || locatorPosition < kZip64EndBytes ||
        !read(locatorPosition - kZip64EndBytes, sizeof z, z) || get32(z) != kZip64EndSig ||
        get32(z + 16) != 0 || get32(z + 20) != 0 || get64(z + 24) != get64(z + 32)) {
      why = "damaged Zip64 end records";
      return d;
    }
    const std::uint64_t zip64Position = locatorPosition - kZip64EndBytes;
    const std::uint64_t recordedZip64 = get64(locator + 8);
    if (recordedZip64 > zip64Position) {
      why = "damaged Zip64 end records";
      return d;
    }
    const std::uint64_t prepended = zip64Position - recordedZip64;
    d.zip64 = true;
    d.zip64MadeBy = get16(z + 12);
    d.entries = get64(z + 32);
    d.bytes = get64(z + 40);
    d.recordedOffset = get64(z + 48);
    if (d.recordedOffset > zip64Position - prepended || d.bytes > zip64Position - prepended - d.recordedOffset) {
      why = "its central directory lies outside the file";
      return d;
    }
    d.start = d.recordedOffset + prepended;
    return d;
  }

  d.entries = get16(end + 10);
  d.bytes = get32(end + 12);
  d.recordedOffset = get32(end + 16);
  if (d.recordedOffset + d.bytes > endPosition) {
    why = "its central directory lies outside the file";
    return d;
  }
  // Bytes before the zip (a self-extractor) shift every offset by the same amount.
  d.start = endPosition - d.bytes;
  return d;
}

// A name as a log line may show it: at most 64 bytes, anything unprintable as '?'.
std::string printable(const std::uint8_t* name, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length && i < 64; ++i) out += (name[i] >= 0x20 && name[i] < 0x7F) ? char(name[i]) : '?';
  if (length > 64) out += "...";
  return out;
}

// Folders and file of a name: the separators plus one, a trailing separator (a folder's
// own entry) not counted. Backslashes count too, since PhysFS reads them as separators in
// names written on DOS and Windows.
std::size_t depthOf(const std::uint8_t* name, std::size_t length) {
  if (length > 0 && (name[length - 1] == '/' || name[length - 1] == '\\')) --length;
  return std::size_t(1) + std::size_t(std::count_if(name, name + length, [](std::uint8_t c) { return c == '/' || c == '\\'; }));
}

}  // namespace

CheckedArchive checkArchive(std::uint64_t size, const ReadAt& read) {
  std::string why;
  const Directory d = readEnd(size, read, why);
  if (!why.empty()) return refuse(why);
  if (d.entries > kMaxEntries)
    return refuse("it lists " + std::to_string(d.entries) + " entries, more than " + std::to_string(kMaxEntries));
  if (d.bytes < d.entries * kCentralBytes) return refuse("its central directory is too short for its entries");

  std::vector<std::uint8_t> directory(std::size_t(d.bytes));
  if (!directory.empty() && !read(d.start, directory.size(), directory.data()))
    return refuse("its central directory cannot be read");

  CheckedArchive out;
  // PhysFS looks each name up in a table of 64 lists, so its mount takes time growing with
  // the square of the files and folders its tree holds: they are bounded, not only the
  // entries (16,384 entries 16 levels deep in folders of their own took minutes).
  std::unordered_set<std::string_view> nodes;
  std::unordered_set<std::string> ambiguous;
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < d.entries; ++i) {
    if (directory.size() - at < kCentralBytes || get32(&directory[at]) != kCentralSig)
      return refuse("damaged central directory");
    const std::uint8_t* record = &directory[at];
    const std::size_t nameLength = get16(record + 28);
    const std::size_t length = kCentralBytes + nameLength + get16(record + 30) + get16(record + 32);
    if (directory.size() - at < length) return refuse("damaged central directory");
    const std::uint8_t* name = record + kCentralBytes;
    std::string skip;
    if (nameLength > kMaxNameBytes)
      skip = "its name is " + std::to_string(nameLength) + " bytes long, more than " + std::to_string(kMaxNameBytes);
    else if (const std::size_t depth = depthOf(name, nameLength); depth > kMaxDepth)
      skip = "it is " + std::to_string(depth) + " levels deep, more than " + std::to_string(kMaxDepth);
    if (skip.empty()) {
      // The entry's own node and one for each folder on its path.
      const std::string_view path(reinterpret_cast<const char*>(name), nameLength);
      for (std::size_t cut = 0; cut < path.size(); ++cut)
        if (path[cut] == '/' || path[cut] == '\\') nodes.insert(path.substr(0, cut));
      if (!path.empty() && path.back() != '/' && path.back() != '\\') nodes.insert(path);
      if (nodes.size() > kMaxEntries)
        return refuse("its names make more than " + std::to_string(kMaxEntries) + " files and folders");
      out.tail.insert(out.tail.end(), record, record + length);
      ++out.entries;
      if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        const std::uint64_t size = get32(record + 24);
        // A Zip64 entry keeps its true size in the extra field; its CRC is checked alone.
        const bool sizeKnown = size != 0xFFFFFFFFu;
        const EntryDigest digest{get32(record + 16), sizeKnown ? size : ~std::uint64_t{0}};
        const auto [it, fresh] = out.digests.try_emplace(std::string(path), digest);
        if (!fresh && (it->second.crc32 != digest.crc32 || it->second.size != digest.size)) ambiguous.insert(it->first);
      }
    } else {
      out.skipped.push_back({printable(name, nameLength), skip});
    }
    at += length;
  }

  for (const std::string& name : ambiguous) out.digests.erase(name);

  // The view: the original up to its central directory, then the approved records and end
  // records that say so. The directory keeps its recorded offset, so the bytes prepended
  // to the zip (and so every entry's offset) come out the same.
  const std::uint64_t kept = out.tail.size();
  out.keepBytes = d.start;
  if (d.zip64) {
    put32(out.tail, kZip64EndSig);
    put64(out.tail, kZip64EndBytes - 12);
    put16(out.tail, d.zip64MadeBy);
    put16(out.tail, 45);
    put32(out.tail, 0);
    put32(out.tail, 0);
    put64(out.tail, out.entries);
    put64(out.tail, out.entries);
    put64(out.tail, kept);
    put64(out.tail, d.recordedOffset);
    put32(out.tail, kZip64LocatorSig);
    put32(out.tail, 0);
    put64(out.tail, d.recordedOffset + kept);
    put32(out.tail, 1);
  }
  put32(out.tail, kEndSig);
  put16(out.tail, 0);
  put16(out.tail, 0);
  put16(out.tail, d.zip64 ? 0xFFFF : std::uint32_t(out.entries));
  put16(out.tail, d.zip64 ? 0xFFFF : std::uint32_t(out.entries));
  put32(out.tail, d.zip64 ? 0xFFFFFFFF : std::uint32_t(kept));
  put32(out.tail, d.zip64 ? 0xFFFFFFFF : std::uint32_t(d.recordedOffset));
  put16(out.tail, 0);
  out.usable = true;
  return out;
}

}  // namespace engine::detail::pack
