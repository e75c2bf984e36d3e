#pragma once
// A strict check of a .x text file against the subset we use (docs/formats/xmesh.md),
// run before the file is handed to assimp: assimp's .x reader crashes on some damaged
// files, so only files that are well formed down to their counts and indices reach it.
// Engine-internal; safe on any thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::detail {

// True when the file is well formed; otherwise false with the reason in `why`.
bool checkXText(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace engine::detail
