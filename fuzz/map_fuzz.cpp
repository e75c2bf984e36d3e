// The stage map reader on arbitrary bytes: it refuses a file shorter than a map, and a map
// it accepts is written back as the file's first 8,960 bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  formats::map::Map map;
  if (!formats::map::read(data, size, map)) {
    if (size >= formats::map::kBytes) std::abort();
    return 0;
  }
  const std::vector<std::uint8_t> again = formats::map::write(map);
  if (again.size() != formats::map::kBytes || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
