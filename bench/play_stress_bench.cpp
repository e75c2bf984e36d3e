// The stress stage: a full ground field, 300 enemies each running a behaviour function,
// 1,500 plain enemy shots (with the trails they leave) and 2,000 long-lived effects; one
// frame of update plus draw submission on the headless backend, and the heap allocations
// per frame once the pools have grown.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "actors/effect.h"
#include "actors/missile.h"
#include "app/resource_bank.h"
#include "support/allocation_counter.h"
#include "support/play_bench.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "engine/scene.h"
#include "game/game_task.h"
#include "input/input_manager.h"

namespace {

using playbench::frame;
using playbench::startEngine;

constexpr int kEnemyShots = 1500;
constexpr int kEffects = 2000;

// The craft is under script control (so the speed stays 0 and nothing scrolls away); every
// enemy weaves with its own VAR and reads its position each frame.
constexpr char kStage[] = R"(
function idle() end
function weave()
  VAR[0] = VAR[0] + 1
  local x, y, z = GetPos()
  SetVec(math.sin(VAR[0] * 0.1) * 0.05, math.cos(VAR[0] * 0.1) * 0.05, 0)
end
function stage01()
  TakePlayerControl('idle')
  SetBGSpeed(0)
  for i = 1, 300 do Enemy(0, 'weave', (i % 20) - 10, (i % 7) - 3, 60 + (i % 100)) end
  while true do SetBGSpeed(0) coroutine.yield() end
end
)";

void BM_PlayStress(benchmark::State& state) {
  const auto root = playbench::makeRoot("vt_play_stress", kStage);
  if (!startEngine(root)) {
    state.SkipWithError("the engine did not start");
    return;
  }
  resourceBank();
  taskList().append(std::make_unique<GameTask>(1, 0));
  GameTask* game = runningGame();
  frame();  // the stage makes its enemies
  for (int i = 0; i < kEnemyShots; ++i)
    launchPlainShot(glm::vec3((i % 40) - 20.0f, 10.0f + (i % 9), 20.0f + (i % 150)), glm::vec3(0.0f),
                    Missile::kFirstShotFrame + i % 3);
  for (int i = 0; i < kEffects; ++i) {
    if (Effect* e = spawnExplosion(glm::vec3((i % 50) - 25.0f, 8.0f + (i % 11), 30.0f + (i % 120)), 1.0f, false,
                                   glm::vec3(0.0f)))
      e->lifeFrames = 1 << 30;
  }
  for (int i = 0; i < 120; ++i) frame();  // pools, lists, batches and caches grown
  const long long before = allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      frames ? static_cast<double>(allocationCount() - before) / static_cast<double>(frames) : 0.0;
  state.counters["ground"] = static_cast<double>(game->groundObjects.size());
  state.counters["enemies"] = static_cast<double>(game->enemies.size());
  state.counters["enemy_shots"] = static_cast<double>(game->enemyShots.size());
  state.counters["effects"] = static_cast<double>(game->debrisEffects.size() + game->explosionEffects.size());
  taskList().destroyAll();
  engine::app::shutdown();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_PlayStress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
