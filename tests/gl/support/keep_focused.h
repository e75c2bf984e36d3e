#pragma once
// Other test programs may show their windows on the same display and take the focus from
// ours, which (rightly) holds our message pump until the focus comes back: while one of
// these is alive the focus is handed back every few milliseconds.
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/input/sdl/synthetic_events.h"

namespace gltest {

class KeepFocused {
 public:
  KeepFocused()
      : thread_([this] {
          while (!stop_) {
            engine::sdl::synthetic_events::focus(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
        }) {}
  ~KeepFocused() {
    stop_ = true;
    thread_.join();
  }
  KeepFocused(const KeepFocused&) = delete;
  KeepFocused& operator=(const KeepFocused&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace gltest
