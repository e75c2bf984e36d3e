#pragma once
// The state dump: one JSON object per line (docs/harness.md).
#include <string>

namespace harness {

// The dump line of the state after `frame` (without the line break).
std::string dumpLine(int frame);

}  // namespace harness
