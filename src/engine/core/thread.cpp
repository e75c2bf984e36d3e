// The worker thread (one job at a time, at the lowest priority the system grants),
// auto-reset events and sleeping.
#include "engine/thread.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/core/internal.h"

namespace engine {
namespace detail {
namespace {

struct Worker {
  std::mutex mutex;  // start, wait and stop may come from different threads
  std::thread thread;
  bool deterministic = false;
  // Written by the job's thread last of all; the release/acquire pair hands the job's
  // own writes over to whoever sees it set.
  std::atomic<bool> done{true};
  std::atomic<bool> result{false};
  std::atomic<bool> stopping{false};
};

Worker& workerState() {
  static Worker w;
  return w;
}

bool runJob(const std::function<bool()>& job) {
  try {
    return job();
  } catch (const std::exception& e) {
    log("worker: the job failed (%s)", e.what());
  } catch (...) {
    log("worker: the job failed");
  }
  return false;
}

// Best effort: Linux gives each thread its own nice value.
void lowerPriority() {
#ifdef SYS_gettid
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

void joinLocked(Worker& w) {
  if (w.thread.joinable()) w.thread.join();
}

}  // namespace

void setDeterministicWorkers(bool on) {
  Worker& w = workerState();
  std::lock_guard lock(w.mutex);
  w.deterministic = on;
}

void setWorkerStop(bool stop) { workerState().stopping.store(stop, std::memory_order_relaxed); }

void stopWorkers() {
  Worker& w = workerState();
  std::lock_guard lock(w.mutex);
  joinLocked(w);
}

}  // namespace detail

namespace worker {
using detail::workerState;

bool start(std::function<bool()> job) {
  detail::Worker& w = workerState();
  std::unique_lock lock(w.mutex);
  if (!job || !w.done.load(std::memory_order_acquire)) return false;
  detail::joinLocked(w);
  w.done.store(false, std::memory_order_relaxed);
  w.result.store(false, std::memory_order_relaxed);
  if (w.deterministic) {
    // The harness: the job has ended before start returns, so the next poll sees it done.
    lock.unlock();
    const bool r = detail::runJob(job);
    w.result.store(r, std::memory_order_relaxed);
    w.done.store(true, std::memory_order_release);
    return true;
  }
  try {
    w.thread = std::thread([&w, job = std::move(job)] {
      detail::lowerPriority();
      const bool r = detail::runJob(job);
      w.result.store(r, std::memory_order_relaxed);
      w.done.store(true, std::memory_order_release);
    });
  } catch (const std::exception& e) {
    log("worker: no thread can be started (%s)", e.what());
    w.done.store(true, std::memory_order_release);
    return false;
  }
  return true;
}

bool finished() { return workerState().done.load(std::memory_order_acquire); }

bool result() {
  detail::Worker& w = workerState();
  return w.done.load(std::memory_order_acquire) && w.result.load(std::memory_order_relaxed);
}

bool stopRequested() { return workerState().stopping.load(std::memory_order_relaxed); }

void wait() {
  detail::Worker& w = workerState();
  std::lock_guard lock(w.mutex);
  detail::joinLocked(w);
}

}  // namespace worker

void Event::signal() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  cv_.notify_one();
}

bool Event::wait(int timeoutMs) {
  std::unique_lock lock(mutex_);
  if (timeoutMs < 0) {
    cv_.wait(lock, [this] { return signalled_; });
  } else if (timeoutMs == 0) {
    // A poll (the music worker run on the game thread, once a frame): a timed wait of no
    // time still enters the kernel and sleeps out the timer slack, some 50 us a frame.
    if (!signalled_) return false;
  } else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return signalled_; })) {
    return false;
  }
  signalled_ = false;
  return true;
}

void sleepMs(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace engine
