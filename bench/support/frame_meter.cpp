// A meter of presented frames for any SDL + OpenGL program, loaded with LD_PRELOAD:
//
//   LD_PRELOAD=build/bench/libframe_meter.so FRAME_METER=meter.txt program ...
//
// After every buffer swap (SDL 2's SDL_GL_SwapWindow, SDL 1.2's SDL_GL_SwapBuffers) it
// writes one line over the start of the file FRAME_METER:
//
//   FRAMES CPU_US WALL_US FIRST_US SQUARES ALLOCATIONS
//
// the frames presented so far, the process's CPU time (user + system, every thread, from
// getrusage) and a monotonic clock (CLOCK_MONOTONIC), both in microseconds; the clock at the
// first swap (exec to the first frame, for a reader that noted the clock when it started the
// program); the sum of the squared intervals between swaps in microseconds squared (the
// spread of the intervals over a stretch); and the heap allocations made so far by every
// thread (malloc, calloc, realloc and the aligned forms: the driver's included). Each field
// is 20 characters wide so that every line has the same length. A reader takes two lines some time apart and
// divides: CPU per frame and frames per second over the same stretch of time for every
// program it watches, whatever the program reports of itself. The program's own work is
// untouched: one getrusage and one pwrite per frame.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

int meterFile() {
  static const int fd = [] {
    const char* path = std::getenv("FRAME_METER");
    return path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }();
  return fd;
}

long long frames = 0;
long long firstWall = 0;
long long lastWall = 0;
long long squares = 0;
std::atomic<long long> allocations{0};
// SDL 1.2 on top of SDL 2 swaps through SDL 2: a swap inside a swap is the same frame.
thread_local int swapDepth = 0;

long long microseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000LL + t.tv_usec; }

void frameShown() {
  ++frames;
  const int fd = meterFile();
  if (fd < 0) return;
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const long long cpu = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
  const long long wall = static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
  if (frames == 1) firstWall = wall;
  else squares += (wall - lastWall) * (wall - lastWall);
  lastWall = wall;
  char line[128];
  const int n = std::snprintf(line, sizeof line, "%20lld %20lld %20lld %20lld %20lld %20lld\n", frames, cpu, wall,
                              firstWall, squares, allocations.load(std::memory_order_relaxed));
  if (n > 0) (void)!::pwrite(fd, line, static_cast<size_t>(n), 0);
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// glibc's own allocator behind the counted entry points (no dlsym: it allocates itself).
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

__attribute__((visibility("default"))) void* malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
__attribute__((visibility("default"))) void* realloc(void* p, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return 12;  // ENOMEM
  *out = p;
  return 0;
}

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
  static const auto real = next<void (*)(void*)>("SDL_GL_SwapWindow");
  ++swapDepth;
  if (real) real(window);
  if (--swapDepth == 0) frameShown();
}

__attribute__((visibility("default"))) void SDL_GL_SwapBuffers() {
  static const auto real = next<void (*)()>("SDL_GL_SwapBuffers");
  ++swapDepth;
  if (real) real();
  if (--swapDepth == 0) frameShown();
}

}  // extern "C"
