// The pack reader on arbitrary bytes: PhysFS mounts them from memory, every file found is
// read whole, and nothing may read outside the buffer or crash.
#include <cstddef>
#include <cstdint>

#include "engine/files/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::detail::pack::readEveryEntry(data, size);
  return 0;
}
