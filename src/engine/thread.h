#pragma once
// The engine's worker thread (one job at a time), events and sleeping.
#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine {

namespace worker {
// Starts `job` on the worker thread at the lowest priority; does nothing (false) while a
// job is still running. With deterministic workers (the harness) it runs to completion here.
bool start(std::function<bool()> job);
// Whether the last job has ended; never waits.
bool finished();
// The last job's result once it has ended.
bool result();
// Waits for the running job, if any.
void wait();
// True once the application is stopping: a job that waits on something outside the
// program (a plug-in) polls it and gives up, so that the quit's wait for the job ends.
bool stopRequested();
}  // namespace worker

// An auto-reset event that one thread waits on and others signal.
class Event {
 public:
  void signal();
  // True when signalled within timeoutMs (negative: wait for ever); resets the event.
  bool wait(int timeoutMs);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool signalled_ = false;
};

void sleepMs(int milliseconds);

}  // namespace engine
