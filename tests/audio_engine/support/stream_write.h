#pragma once
#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace vt_test {
// Writes these interleaved samples at byte `offset` of a stream buffer through lock/unlock.
void write(engine::Handle stream, int offset, const std::vector<std::int16_t>& samples);
}  // namespace vt_test
