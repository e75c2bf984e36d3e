// The autopilot's decision for one frame of play with 10, 100 and 250 enemy shots in flight
// (aimed shots spread over the depth and the plane, as a busy stage has them) and a few
// enemies ahead.
#include <benchmark/benchmark.h>

#include <cmath>

#include "main/harness/autopilot.h"

namespace {

harness::PlayView busyView(int shots) {
  harness::PlayView view;
  view.screen = harness::PlayView::Screen::Playing;
  view.craftFlying = true;
  view.missiles = 40;
  for (int i = 0; i < shots; ++i) {
    const float a = static_cast<float>(i) * 2.3999632f;  // the golden angle spreads them evenly
    harness::PlayView::Body shot;
    shot.id = i;
    shot.position = {std::cos(a) * 6.0f, 14.0f + std::sin(a) * 4.0f, 6.0f + static_cast<float>(i % 50) * 2.0f};
    shot.velocity = {-shot.position.x * 0.01f, (14.0f - shot.position.y) * 0.01f, -1.0f - 0.5f * std::sin(a * 3.0f)};
    shot.width = 1.3f;
    view.shots.push_back(shot);
  }
  for (int i = 0; i < 8; ++i) {
    harness::PlayView::Body enemy;
    enemy.id = 1000 + i;
    enemy.position = {static_cast<float>(i - 4) * 3.0f, 16.0f, 40.0f + static_cast<float>(i) * 15.0f};
    enemy.width = 4.3f;
    view.enemies.push_back(enemy);
  }
  return view;
}

void BM_AutopilotDecides(benchmark::State& state) {
  const harness::PlayView view = busyView(static_cast<int>(state.range(0)));
  harness::Autopilot pilot;
  for (auto _ : state) benchmark::DoNotOptimize(pilot.decide(view));
  state.SetLabel(std::to_string(state.range(0)) + " shots");
}
BENCHMARK(BM_AutopilotDecides)->Arg(10)->Arg(100)->Arg(250)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
