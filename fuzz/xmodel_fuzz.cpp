// The .x loading path from memory, our reader and the gathering into draw-ready meshes:
// any bytes give a mesh or a refusal, never a crash or a read outside the buffer.
#include <cstddef>
#include <cstdint>

#include "engine/video/model_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::detail::ModelData model;
  engine::detail::parseXModel(data, size, [](const std::string&, engine::detail::Pixels&) { return false; }, model);
  return 0;
}
