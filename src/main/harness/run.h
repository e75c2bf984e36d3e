#pragma once
// One headless run of the real program: start-up, the FrameLoop fed by the input script for
// the given number of frames, the dumps and screenshots, and the shutdown.
#include "main/harness/options.h"

namespace harness {

// The exit status: 0 when the run ended (by its frame count, Escape, QUIT GAME or a fatal
// message box); 2 when the harness could not run, with a one-line message on stderr.
int run(const Options& options);

}  // namespace harness
