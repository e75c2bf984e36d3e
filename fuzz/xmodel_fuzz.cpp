// The .x loading path from memory: any bytes give a mesh or a refusal, never a crash
// or a read outside the buffer.
#include <cstddef>
#include <cstdint>

#include "engine/video/model_loader.h"

// assimp's .x reader leaks the pieces it had built when it gives up on a damaged file
// (a few dozen bytes per refused file, inside the library). Those leaks are not ours to
// fix; every other leak is still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libassimp.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::detail::ModelData model;
  engine::detail::parseXModel(data, size, [](const std::string&, engine::detail::Pixels&) { return false; }, model);
  return 0;
}
