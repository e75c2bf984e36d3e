/*
 * Reads and unpacks the shipped pack on first use and serves lookups by exact name from that one
 * copy.
 */
#include "formats/whole_file.h"
#include "content/support/shipped_pack.h"

namespace content_test {

std::string packPath() { return std::string(VT_GAME_DIR) + "/qx.p"; }

const std::vector<pack::Entry>* shippedPack(std::string* error) {
  static std::vector<pack::Entry> entries;
  static std::string reason;
  // Runs once, so a failed read is not retried; later calls report the stored reason. It fills the
  // two statics above, which must be declared first.
  static const bool ok = [] {
    std::vector<std::uint8_t> zip;
    if (!formats::readFile(packPath(), zip)) {
      reason = packPath() + " cannot be read";
      return false;
    }
    return pack::readStoredZip(zip, entries, reason);
  }();
  if (!ok && error != nullptr) *error = reason;
  return ok ? &entries : nullptr;
}

const pack::Entry* findEntry(const std::vector<pack::Entry>& entries, const std::string& name) {
  for (const pack::Entry& e : entries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace content_test
