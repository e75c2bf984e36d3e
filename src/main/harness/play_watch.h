#pragma once
// What the harness measures of play while it runs, for the event log's `shots` lines, and
// the end of a run after a given stage (--end-after-stage).
#include <set>

namespace harness {

class PlayWatch {
 public:
  // A shot that comes this near the craft (world units between centres) counts as near;
  // the craft's own hit reach is about 1.1.
  static constexpr float kNearDistance = 3.0f;
  static constexpr int kReportEvery = 60;

  // 0: the run is never ended by the stages.
  explicit PlayWatch(int endAfterStage) : endAfterStage_(endAfterStage) {}
  // After frame `frame`: measures the running game and, every 60 frames in which enemy
  // shots flew, writes "shots PEAK NEAR"; true when the run should end now.
  bool afterFrame(int frame);

 private:
  int endAfterStage_;
  bool sawGame_ = false;
  int peak_ = 0, near_ = 0;
  std::set<int> counted_;  // ids of the shots in flight already counted as near
};

}  // namespace harness
