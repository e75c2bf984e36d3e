// The start-up trace for bench/startup.sh: with VORTELAN_START_TRACE naming a file, each
// step of the start and the first presents are written there as "<step> <wall clock us>",
// the wall clock so that the script's own exec time (bash's EPOCHREALTIME) can be
// subtracted. Without the variable a mark costs one test of a flag.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/app.h"

namespace engine::app {
namespace {

struct StartTrace {
  std::mutex mutex;
  std::FILE* file = nullptr;
  StartTrace() {
    const char* path = std::getenv("VORTELAN_START_TRACE");
    if (path && path[0] != '\0') file = std::fopen(path, "a");
  }
};

StartTrace& startTrace() {
  static StartTrace t;
  return t;
}

}  // namespace

void markStart(const char* step) {
  StartTrace& t = startTrace();
  if (!t.file) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::lock_guard lock(t.mutex);
  std::fprintf(t.file, "%s %lld\n", step, static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
  std::fflush(t.file);
}

}  // namespace engine::app
