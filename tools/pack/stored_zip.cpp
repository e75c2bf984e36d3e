/*
 * Serialises named files into a zip of uncompressed entries and parses such a zip back, both
 * wholly in memory. Writing sorts and checks the names, then fills two buffers in one pass, local
 * headers with data in one and central records in the other, and joins them with an end record.
 * Reading runs the other way: the end record locates the central directory, whose records lead to
 * the local headers and data. Both directions move their result into `out` only on success, so a
 * failure leaves it untouched.
 */
#include "pack/stored_zip.h"

#include <algorithm>
#include <set>

#include <zlib.h>

namespace pack {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint16_t kVersion = 10;       // 1.0: stored entries, no directories
constexpr std::uint16_t kDosTime = 0x0000;   // 00:00:00
// Packed as day + month * 32 + (year - 1980) * 512, here 1 + 32 = 0x21. Months and days count from
// 1, so zero would not be a valid date.
constexpr std::uint16_t kDosDate = 0x0021;   // 1980-01-01
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;

// Low byte first whatever the host's byte order: 0x0A14 appends 14, then 0A.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}
// Does no bounds check: the caller must already know that at + 1 (at + 3 for get32) lies inside
// the buffer.
std::uint16_t get16(const std::vector<std::uint8_t>& in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}
std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at) {
  return get16(in, at) | (static_cast<std::uint32_t>(get16(in, at + 2)) << 16);
}

std::uint32_t crcOf(const std::vector<std::uint8_t>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; feed large files in pieces.
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A piece of at most 1 GiB fits a 32-bit uInt. An empty file skips the loop and keeps the
    // starting CRC of 0.
    const std::size_t piece = std::min<std::size_t>(bytes.size() - done, 1u << 30);
    crc = crc32(crc, bytes.data() + done, static_cast<uInt>(piece));
    done += piece;
  }
  return static_cast<std::uint32_t>(crc);
}

// Names are relative paths of printable ASCII with '/' separators and no empty, "." or ".."
// parts, so every unzip tool and PhysFS see the same file.
bool usableName(const std::string& name) {
  if (name.empty() || name.size() > 0xFFFF || name.front() == '/' || name.back() == '/') return false;
  for (char c : name) {
    // Bytes from 0x80 up are refused whether char is signed (negative, caught by the first test)
    // or unsigned (caught by the second). Spaces are refused too.
    if (c <= 0x20 || c >= 0x7F || c == '\\' || c == ':') return false;
  }
  std::size_t start = 0;
  // For "a/b" the parts start at 0 and 2; start then becomes 4, past the size of 3, which ends the
  // loop.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The 26 bytes both header kinds share. They begin at offset 4 of a local header but at 6 of a
// central one, after its extra version field, which is why the reader finds the CRC at 14 and at
// 16.
void putHeaderFields(std::vector<std::uint8_t>& out, std::uint32_t crc, std::uint32_t size,
                     std::uint16_t nameLength) {
  put16(out, kVersion);  // version needed to extract
  put16(out, 0);         // flags
  put16(out, 0);         // method: stored
  put16(out, kDosTime);
  put16(out, kDosDate);
  put32(out, crc);
  put32(out, size);  // compressed size
  put32(out, size);  // uncompressed size
  put16(out, nameLength);
  put16(out, 0);  // extra field length
}

}  // namespace

bool buildStoredZip(std::vector<Entry> entries, std::vector<std::uint8_t>& out, std::string& error) {
  // Sorting makes the output independent of the caller's order and brings equal names together, so
  // comparing neighbours below is enough to find duplicates.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  if (entries.size() > 0xFFFF) {
    error = "more than 65535 entries";
    return false;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!usableName(entries[i].name)) {
      error = "unusable entry name '" + entries[i].name + "'";
      return false;
    }
    if (i > 0 && entries[i].name == entries[i - 1].name) {
      error = "duplicate entry '" + entries[i].name + "'";
      return false;
    }
  }

  std::vector<std::uint8_t> zip, central;
  for (const Entry& e : entries) {
    // Tested before anything is appended, so the narrowing casts of offset and size below lose
    // nothing.
    if (zip.size() + kLocalHeaderSize + e.name.size() + e.bytes.size() > 0xFFFFFFFFu) {
      error = "archive larger than 4 GiB at '" + e.name + "'";
      return false;
    }
    // Taken before the local header is appended, because the central record must point at that
    // header's signature.
    const auto offset = static_cast<std::uint32_t>(zip.size());
    const std::uint32_t crc = crcOf(e.bytes);
    const auto size = static_cast<std::uint32_t>(e.bytes.size());
    const auto nameLength = static_cast<std::uint16_t>(e.name.size());

    put32(zip, kLocalSignature);
    putHeaderFields(zip, crc, size, nameLength);
    zip.insert(zip.end(), e.name.begin(), e.name.end());
    zip.insert(zip.end(), e.bytes.begin(), e.bytes.end());

    put32(central, kCentralSignature);
    put16(central, kVersion);  // version made by: MS-DOS attributes, 1.0
    putHeaderFields(central, crc, size, nameLength);
    put16(central, 0);  // comment length
    put16(central, 0);  // disk number start
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, offset);
    central.insert(central.end(), e.name.begin(), e.name.end());
  }
  // The check inside the loop counts only local headers, names and data; the central directory has
  // to fit as well.
  if (zip.size() + central.size() > 0xFFFFFFFFu) {
    error = "archive larger than 4 GiB";
    return false;
  }
  const auto centralOffset = static_cast<std::uint32_t>(zip.size());
  zip.insert(zip.end(), central.begin(), central.end());
  put32(zip, kEndSignature);
  put16(zip, 0);  // this disk
  put16(zip, 0);  // disk of the central directory
  put16(zip, static_cast<std::uint16_t>(entries.size()));
  put16(zip, static_cast<std::uint16_t>(entries.size()));
  put32(zip, static_cast<std::uint32_t>(central.size()));
  put32(zip, centralOffset);
  put16(zip, 0);  // comment length
  out = std::move(zip);
  return true;
}

bool readStoredZip(const std::vector<std::uint8_t>& zip, std::vector<Entry>& out, std::string& error) {
  // We write no archive comment, so the end record is the last 22 bytes.
  if (zip.size() < kEndRecordSize || get32(zip, zip.size() - kEndRecordSize) != kEndSignature) {
    error = "no end-of-central-directory record at the end";
    return false;
  }
  const std::size_t end = zip.size() - kEndRecordSize;
  const std::uint16_t count = get16(zip, end + 10);
  const std::uint32_t centralSize = get32(zip, end + 12);
  const std::uint32_t centralOffset = get32(zip, end + 16);
  // The sum is widened before adding. Equality also proves centralOffset <= end, which the bounds
  // checks below build on.
  if (get16(zip, end + 8) != count || static_cast<std::size_t>(centralOffset) + centralSize != end) {
    error = "central directory does not end where the end record starts";
    return false;
  }
  std::vector<Entry> entries;
  std::size_t at = centralOffset;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (at + kCentralHeaderSize > end || get32(zip, at) != kCentralSignature) {
      error = "damaged central directory entry " + std::to_string(i);
      return false;
    }
    const std::uint16_t method = get16(zip, at + 10);
    const std::uint32_t crc = get32(zip, at + 16);
    const std::uint32_t csize = get32(zip, at + 20), usize = get32(zip, at + 24);
    const std::uint16_t nameLength = get16(zip, at + 28);
    const std::size_t extras = static_cast<std::size_t>(get16(zip, at + 30)) + get16(zip, at + 32);
    const std::uint32_t local = get32(zip, at + 42);
    // The fixed part was checked above; this covers the variable part before the name is copied
    // out of it.
    if (at + kCentralHeaderSize + nameLength + extras > end) {
      error = "central directory entry " + std::to_string(i) + " runs past its end";
      return false;
    }
    Entry e;
    e.name.assign(zip.begin() + static_cast<std::ptrdiff_t>(at + kCentralHeaderSize),
                  zip.begin() + static_cast<std::ptrdiff_t>(at + kCentralHeaderSize + nameLength));
    if (method != 0 || csize != usize) {
      error = "'" + e.name + "' is not stored";
      return false;
    }
    const std::size_t data = static_cast<std::size_t>(local) + kLocalHeaderSize + nameLength;
    // The order matters: the first two tests put the whole local header before the central
    // directory, so the reads after them stay in range, and data <= centralOffset keeps the final
    // subtraction from wrapping.
    if (data > centralOffset || local + kLocalHeaderSize > centralOffset ||
        get32(zip, local) != kLocalSignature || get16(zip, local + 26) != nameLength ||
        get16(zip, local + 28) != 0 || usize > centralOffset - data) {
      error = "'" + e.name + "' has a damaged local header";
      return false;
    }
    if (!std::equal(e.name.begin(), e.name.end(), zip.begin() + static_cast<std::ptrdiff_t>(local + kLocalHeaderSize))) {
      error = "'" + e.name + "' is named differently in its local header";
      return false;
    }
    e.bytes.assign(zip.begin() + static_cast<std::ptrdiff_t>(data),
                   zip.begin() + static_cast<std::ptrdiff_t>(data + usize));
    // The computed CRC must match both stored copies, so a change to the data or to either
    // header's CRC is caught.
    if (crcOf(e.bytes) != crc || get32(zip, local + 14) != crc) {
      error = "'" + e.name + "' fails its CRC";
      return false;
    }
    entries.push_back(std::move(e));
    at += kCentralHeaderSize + nameLength + extras;
  }
  out = std::move(entries);
  return true;
}

}  // namespace pack
