// One frame of play on the headless backend: a GameTask with a full ground field of 735
// objects and 300 other actors, update plus draw submission; heap allocations per frame once
// the pools have grown; and the stage coroutine's resume/yield round trip.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"
#include "support/play_bench.h"
#include <unistd.h>

#include "actors/actor.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "engine/scene.h"
#include "game/game_task.h"
#include "input/input_manager.h"
#include "script/script_host.h"


namespace {

// Stage 1 stands still (the craft under script control leaves the speed to the script), so
// the field keeps its 735 ground objects.
constexpr char kStage[] =
    "function idle() end\n"
    "function stage01() TakePlayerControl('idle') while true do SetBGSpeed(0) coroutine.yield() end end\n";

using playbench::frame;
using playbench::startEngine;

constexpr int kOtherActors = 300;

void BM_PlayFrame(benchmark::State& state) {
  const auto root = playbench::makeRoot("vt_play_bench", kStage);
  if (!startEngine(root)) {
    state.SkipWithError("the engine did not start");
    return;
  }
  resourceBank();
  taskList().append(std::make_unique<GameTask>(1, 0));
  GameTask* game = runningGame();
  for (int i = 0; i < kOtherActors; ++i) {
    Actor* actor = game->enemyPool.create<Actor>(resourceBank().characterFrames[10], glm::vec3(i % 20, 14, 50 + i));
    game->enemies.push_back(actor);
  }
  for (int i = 0; i < 120; ++i) frame();  // pools, batches and caches grown
  const long long before = allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      frames ? static_cast<double>(allocationCount() - before) / static_cast<double>(frames) : 0.0;
  state.counters["ground_objects"] = static_cast<double>(game->groundObjects.size());
  state.counters["other_actors"] = static_cast<double>(game->enemies.size());
  taskList().destroyAll();
  engine::app::shutdown();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

void BM_StageResumeYield(benchmark::State& state) {
  const auto root = playbench::makeRoot("vt_play_bench", kStage);
  if (!startEngine(root)) {
    state.SkipWithError("the engine did not start");
    return;
  }
  {
    script::Host host;
    std::ofstream(root / "s/qx.lua") << "function stage01() while true do coroutine.yield() end end\n";
    host.start({});
    host.startStage(1);
    int wait = 0;
    for (auto _ : state) benchmark::DoNotOptimize(host.resume(wait));
  }
  engine::app::shutdown();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_StageResumeYield)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
