// vortelan-headless: the real program without a window, with scripted input, writing an
// event log and state dumps (docs/harness.md).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/harness/options.h"
#include "main/harness/run.h"

int main(int argc, char** argv) {
  // The harness draws the game's own texts whatever the locale of the machine, so that its
  // pictures and logs are the same everywhere; VORTELAN_LANG=en chooses the English ones.
  ::setenv("VORTELAN_LANG", "ja", 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  harness::Options options;
  const std::string error = harness::parseOptions(args, options);
  if (!error.empty()) {
    std::fprintf(stderr, "vortelan-headless: %s (try --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(harness::usage(), stdout);
    return 0;
  }
  return harness::run(options);
}
