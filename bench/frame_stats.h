#pragma once
// What the frame-cost programs measure: the time of every present and the CPU time of the
// whole process (every thread, the software rasteriser's included) between the first and
// the last one. Printed as one line that bench/frame_cost.sh reads.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace framecost {

inline double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  // Called once a frame, right after the present.
  void frame() {
    const Clock::time_point now = Clock::now();
    if (times_.empty()) cpuStart_ = cpuSeconds();
    times_.push_back(now);
    cpuEnd_ = cpuSeconds();
  }
  double seconds() const {
    return times_.size() < 2 ? 0.0 : std::chrono::duration<double>(times_.back() - times_.front()).count();
  }

  void print(const char* name) const {
    const std::size_t intervals = times_.size() < 2 ? 0 : times_.size() - 1;
    if (intervals == 0) {
      std::printf("%s: no frames\n", name);
      return;
    }
    double sum = 0, sumSquares = 0, worst = 0;
    for (std::size_t i = 1; i < times_.size(); ++i) {
      const double ms = std::chrono::duration<double, std::milli>(times_[i] - times_[i - 1]).count();
      sum += ms;
      sumSquares += ms * ms;
      if (ms > worst) worst = ms;
    }
    const double mean = sum / double(intervals);
    const double deviation = std::sqrt(std::max(0.0, sumSquares / double(intervals) - mean * mean));
    std::printf("%s: frames %zu fps %.2f cpu_ms_per_frame %.3f interval_ms %.3f sd_ms %.3f worst_ms %.3f\n", name,
                intervals, double(intervals) / seconds(), (cpuEnd_ - cpuStart_) * 1000.0 / double(intervals), mean,
                deviation, worst);
  }

 private:
  std::vector<Clock::time_point> times_;
  double cpuStart_ = 0, cpuEnd_ = 0;
};

}  // namespace framecost
