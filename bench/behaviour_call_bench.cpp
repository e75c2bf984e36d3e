// The cost of one behaviour call, the actor script step an enemy takes every frame: 300
// actors in the host's Lua state, each stepped once per iteration; s_per_call is one step's CPU time.
//   - NoFunction: an actor without a Lua context (only the currentActor changes);
//   - Empty: a function that does nothing, so the figure is the step's own cost (the copy
//     of VAR in and out, the instruction budget, the protected call);
//   - Counter: one variable counted up, as most behaviours keep their time;
//   - Weave: the stress stage's behaviour (a counter, GetPos-like work, trigonometry).
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "actors/actor.h"
#include "actors/actor_steps.h"
#include "app/resource_bank.h"
#include "engine/app.h"
#include "script/script_host.h"
#include "support/play_bench.h"

namespace {

constexpr int kActors = 300;

constexpr char kScript[] = R"(
function empty() end
function counter() VAR[0] = VAR[0] + 1 end
function weave()
  VAR[0] = VAR[0] + 1
  local t = VAR[0] * 0.1
  VAR[1] = math.sin(t) * 0.05
  VAR[2] = math.cos(t) * 0.05
end
function stage01() while true do coroutine.yield() end end
)";

void runSteps(benchmark::State& state, const char* function) {
  const auto root = playbench::makeRoot("vt_behaviour_bench", kScript);
  if (!playbench::startEngine(root)) {
    state.SkipWithError("the engine did not start");
    return;
  }
  resourceBank();
  {
    script::Host host;
    if (host.start({}) != script::Host::Start::Ready) {
      state.SkipWithError("the script did not start");
    } else {
      std::vector<std::unique_ptr<Actor>> actors;
      for (int i = 0; i < kActors; ++i) {
        actors.push_back(std::make_unique<Actor>());
        if (function) actors.back()->setScript(function, host.state());
        actors.back()->vars[63] = static_cast<float>(i);
      }
      for (auto _ : state)
        for (auto& a : actors) runActorScript(*a);
      state.SetItemsProcessed(state.iterations() * kActors);
      // The CPU time of one call.
      state.counters["s_per_call"] =
          benchmark::Counter(kActors, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
  }
  engine::app::shutdown();
  std::filesystem::remove_all(root);
}

void BM_NoFunction(benchmark::State& state) { runSteps(state, nullptr); }
void BM_Empty(benchmark::State& state) { runSteps(state, "empty"); }
void BM_Counter(benchmark::State& state) { runSteps(state, "counter"); }
void BM_Weave(benchmark::State& state) { runSteps(state, "weave"); }
BENCHMARK(BM_NoFunction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Empty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Counter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Weave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
