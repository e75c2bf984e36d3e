#pragma once
// The check of --start: a kind that no screen registers would run an empty program.
#include <string>

#include "main/harness/options.h"

namespace harness {

// Empty when the run starts from the boot screen or from a kind with a factory; otherwise
// the one-line refusal, naming the kinds that exist.
std::string startKindError(const Options& options);

}  // namespace harness
