// The stage map compiler on arbitrary text: it never crashes; a source it accepts gives a
// whole map of 8,960 bytes, and one it refuses names the line and leaves the map unwritten.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/map.h"
#include "stagedata/map_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> map;
  std::string error;
  if (stagedata::compileMap(source, map, error)) {
    if (map.size() != formats::map::kBytes) std::abort();
  } else {
    if (!map.empty() || error.rfind("line ", 0) != 0) std::abort();
  }
  return 0;
}
