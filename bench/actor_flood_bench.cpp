// Games with far more actors than any stage means to have: N enemies made and destroyed at
// once (past the 65,536 ids of the registry), and 200 enemies whose behaviour function fires
// a slow aimed shot every frame, for 600 frames. The second reports the frame times as the
// field fills up: the mean, the 99th percentile, the worst frame and when it came, the frames
// over the stress frame's budget, the frames at 100, 300 and 600, and the actors alive then.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "actors/enemy.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "game/game_task.h"
#include "support/play_bench.h"

namespace {

using Clock = std::chrono::steady_clock;
using playbench::frame;

// docs/performance.md: a play frame's update and draw submission, half of a 60 Hz frame.
constexpr double kStressFrameBudgetMs = 8.0;

constexpr char kQuietStage[] = R"(
function stage01() while true do Wait(1000) end end
)";

// Every enemy fires one plain shot each frame at the craft, at a twentieth of the usual speed.
constexpr char kBulletStage[] = R"(
function gun() FireNoSeek(0.05) end
function stage01()
  for i = 1, 200 do Enemy(0, 'gun', (i % 20) - 10, (i % 7) - 3, 60 + (i % 100)) end
  while true do Wait(1000) end
end
)";

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::size_t liveActors(const GameTask& game) {
  return game.groundObjects.size() + game.playerShots.size() + game.playerMissiles.size() + game.enemyShots.size() +
         game.enemies.size() + game.debrisEffects.size() + game.explosionEffects.size() + (game.player ? 1 : 0);
}

// The game of a stage script on its own data root, for the length of one benchmark.
class Game {
 public:
  explicit Game(const char* stage) : root_(playbench::makeRoot("vt_actor_flood", stage)) {
    if (!playbench::startEngine(root_)) return;
    resourceBank();
    taskList().append(std::make_unique<GameTask>(1, 0));
    game_ = runningGame();
  }
  ~Game() {
    taskList().destroyAll();
    engine::app::shutdown();
    std::filesystem::remove_all(root_);
  }
  GameTask* get() const { return game_; }

 private:
  std::filesystem::path root_;
  GameTask* game_ = nullptr;
};

void BM_EnemiesMadeAndDestroyed(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Game game(kQuietStage);
  if (!game.get()) {
    state.SkipWithError("the game did not start");
    return;
  }
  frame();
  double makeMs = 0.0, destroyMs = 0.0;
  std::size_t made = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) createEnemy(0, 0, glm::vec3((i % 20) - 10.0f, (i % 7) - 3.0f, 100.0f));
    makeMs = msSince(start);
    made = game.get()->enemies.size();
    const auto destroyStart = Clock::now();
    game.get()->deleteAllEnemies();
    destroyMs = msSince(destroyStart);
  }
  state.counters["made"] = static_cast<double>(made);
  state.counters["make_ms"] = makeMs;
  state.counters["destroy_ms"] = destroyMs;
}
BENCHMARK(BM_EnemiesMadeAndDestroyed)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_BulletScript(benchmark::State& state) {
  constexpr int kFrames = 600;
  for (auto _ : state) {
    Game game(kBulletStage);
    if (!game.get()) {
      state.SkipWithError("the game did not start");
      return;
    }
    std::vector<double> ms;
    std::vector<std::size_t> actors;
    for (int i = 0; i < kFrames && runningGame(); ++i) {
      const auto start = Clock::now();
      frame();
      ms.push_back(msSince(start));
      actors.push_back(runningGame() ? liveActors(*runningGame()) : 0);
    }
    if (ms.size() < kFrames) {
      state.SkipWithError("the game ended early");
      return;
    }
    double total = 0.0;
    for (double m : ms) total += m;
    state.counters["frame_mean_ms"] = total / kFrames;
    const auto worst = std::max_element(ms.begin(), ms.end());
    state.counters["frame_max_ms"] = *worst;
    state.counters["frame_max_at"] = static_cast<double>(worst - ms.begin() + 1);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frame_p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["frames_over_budget"] =
        static_cast<double>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kStressFrameBudgetMs));
    for (int at : {100, 300, 600}) {
      state.counters["frame" + std::to_string(at) + "_ms"] = ms[static_cast<std::size_t>(at - 1)];
      state.counters["actors" + std::to_string(at)] = static_cast<double>(actors[static_cast<std::size_t>(at - 1)]);
    }
    const auto teardown = Clock::now();
    taskList().destroyAll();
    state.counters["teardown_ms"] = msSince(teardown);
  }
}
BENCHMARK(BM_BulletScript)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
