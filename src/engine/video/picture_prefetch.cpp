/*
 * Decodes a list of pictures in order on one background thread, so that the game thread can
 * collect them ready-made. The list is filled before the thread starts and emptied only after it
 * is joined; in between, only the fields of its entries change, under the mutex. A taker whose
 * picture is not ready sleeps until the thread signals it.
 */
#include "engine/video/picture_prefetch.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/internal.h"

namespace engine::detail {
namespace {

struct Entry {
  std::string path;
  bool done = false;
  bool decoded = false;
  // A taken entry is passed over, so a path listed twice can be collected twice.
  bool taken = false;
  Pixels pixels;
};

struct Prefetch {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Entry> entries;
  std::thread thread;
};

Prefetch& prefetch() {
  static Prefetch p;
  return p;
}

void decodeAll() {
  Prefetch& p = prefetch();
  // Failures are the game thread's to report, when it loads the picture itself.
  silenceLogOnThisThread(true);
  for (std::size_t i = 0;; ++i) {
    std::string path;
    {
      std::lock_guard lock(p.mutex);
      if (i >= p.entries.size()) break;
      path = p.entries[i].path;
    }
    // Decoded without the lock, so finished pictures can be taken meanwhile.
    Pixels pixels;
    const bool decoded = loadImage(path, pixels);
    {
      std::lock_guard lock(p.mutex);
      Entry& e = p.entries[i];
      e.done = true;
      e.decoded = decoded;
      e.pixels = std::move(pixels);
    }
    p.changed.notify_all();
  }
  silenceLogOnThisThread(false);
  app::markStart("pictures");
}

}  // namespace

void startPicturePrefetch(std::vector<std::string> paths) {
  // Joins any earlier thread; assigning over one still joinable would end the program.
  finishPicturePrefetch();
  if (paths.empty()) return;
  Prefetch& p = prefetch();
  {
    std::lock_guard lock(p.mutex);
    for (std::string& path : paths) p.entries.push_back(Entry{std::move(path)});
  }
  p.thread = std::thread(decodeAll);
}

bool takePrefetchedPicture(const std::string& path, Pixels& out) {
  Prefetch& p = prefetch();
  std::unique_lock lock(p.mutex);
  for (Entry& e : p.entries) {
    if (e.taken || e.path != path) continue;
    p.changed.wait(lock, [&e] { return e.done; });
    e.taken = true;
    if (!e.decoded) return false;
    out = std::move(e.pixels);
    e.pixels = Pixels{};
    return true;
  }
  return false;
}

void finishPicturePrefetch() {
  Prefetch& p = prefetch();
  // Only the game thread starts and finishes: without a thread the list is its own.
  if (!p.thread.joinable() && p.entries.empty()) return;
  // Joined before locking, because the thread needs the mutex to finish its remaining pictures.
  if (p.thread.joinable()) p.thread.join();
  std::lock_guard lock(p.mutex);
  p.entries.clear();
}

}  // namespace engine::detail
