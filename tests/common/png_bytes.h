#pragma once
// PNG files made in memory, for tests that hand pictures to the engine.
#include <cstdint>
#include <vector>

namespace testsupport {

// The RGBA picture (rows top first) as PNG bytes.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace testsupport
