#pragma once
// The harness's built-in I/O board: start succeeds (present) or fails (fail-start); the
// button byte comes from the input script. The IoBoard reports every call to the event log.
#include <cstdint>

#include "main/harness/options.h"

namespace harness {

// Installs the stand-in before the board's first use; absent installs a board with no
// entry points, so no plug-in beside the executable is ever loaded.
void installBoardStandIn(BoardMode mode);
// The byte the board's getButtons reports from now on.
void setBoardButtons(std::uint8_t buttons);

}  // namespace harness
