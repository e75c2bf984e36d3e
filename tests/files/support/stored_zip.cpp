/*
 * Builds a zip archive in memory from names and bytes, without compression. One loop writes an
 * entry's local header, name and data to out and its directory record to central; the directory is
 * then appended, and the end record gives its size and place. Sizes and offsets are narrowed to 32
 * bits, name lengths and the entry count to 16, so the input has to fit those.
 */
#include "files/support/stored_zip.h"

#include <zlib.h>

namespace filestest {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> storedZip(const std::vector<ZipEntry>& entries) {
  std::vector<std::uint8_t> out, central;
  for (const ZipEntry& e : entries) {
    const auto crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.bytes.data()), uInt(e.bytes.size())));
    const auto size = std::uint32_t(e.bytes.size());
    const auto nameLength = std::uint32_t(e.name.size());
    // Taken before the header is written, since the directory must point at the header's first
    // byte. With a one-byte name and 3 bytes of data the first entry takes 30 + 1 + 3 = 34 bytes,
    // so the second starts at 34.
    const auto offset = std::uint32_t(out.size());
    put32(out, 0x04034b50);
    put16(out, 10);      // version needed
    put16(out, 0);       // flags
    put16(out, 0);       // stored
    put16(out, 0);       // time
    put16(out, 0x0021);  // date 1980-01-01
    put32(out, crc);
    // Compressed and plain size, equal because the data is stored.
    put32(out, size);
    put32(out, size);
    put16(out, nameLength);
    put16(out, 0);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());

    put32(central, 0x02014b50);
    put16(central, 10);  // made by
    put16(central, 10);  // needed
    put16(central, 0);
    put16(central, 0);
    put16(central, 0);
    put16(central, 0x0021);
    put32(central, crc);
    put32(central, size);
    put32(central, size);
    put16(central, nameLength);
    put16(central, 0);  // extra
    put16(central, 0);  // comment
    put16(central, 0);  // disk
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, offset);
    central.insert(central.end(), e.name.begin(), e.name.end());
  }
  const auto centralOffset = std::uint32_t(out.size());
  out.insert(out.end(), central.begin(), central.end());
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, std::uint32_t(entries.size()));
  put16(out, std::uint32_t(entries.size()));
  put32(out, std::uint32_t(central.size()));
  put32(out, centralOffset);
  put16(out, 0);
  return out;
}

}  // namespace filestest
