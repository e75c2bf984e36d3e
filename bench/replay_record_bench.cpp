// Recording a game: one frame of play on the headless backend while the replay session
// keeps each frame's input, with the buttons changing every third frame (busier than any
// player); heap allocations per frame once the game runs, and the size a ten-minute
// recording of that input takes.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"
#include "support/play_bench.h"

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "formats/replay.h"
#include "game/game_task.h"
#include "game/replay_session.h"
#include "input/input_manager.h"

namespace {

constexpr char kStage[] =
    "function stage01() while true do coroutine.yield() end end\n";

int deviceFrame = 0;
void refresh() { ++deviceFrame; }
// VULCAN always, RIGHT and MISSILE in turns: a change every third frame.
bool keyDown(int scanCode) {
  const int phase = (deviceFrame / 3) % 3;
  if (scanCode == engine::input::kScanZ) return true;
  if (scanCode == engine::input::kScanRight) return phase == 1;
  if (scanCode == engine::input::kScanX) return phase == 2;
  return false;
}
engine::input::Joystick joystick(int) { return {}; }
engine::input::Mouse mouse() { return {}; }

void BM_RecordedPlayFrame(benchmark::State& state) {
  const auto root = playbench::makeRoot("vt_replay_bench", kStage);
  if (!playbench::startEngine(root)) {
    state.SkipWithError("the engine did not start");
    return;
  }
  resourceBank();
  std::size_t bytes = 0;
  std::uint32_t frames = 0;
  // Argument 1 records, 0 plays the same frames unrecorded: the difference is the recorder's.
  if (state.range(0) == 1) {
    replay_session::setRecordSink([&](const formats::replay::Replay& replay) {
      bytes = formats::replay::write(replay).size();
      frames = replay.frameCount;
    });
  }
  InputManager::DeviceReader reader;
  reader.refresh = refresh;
  reader.keyDown = keyDown;
  reader.joystick = joystick;
  reader.mouse = mouse;
  inputManager().setDeviceReader(reader);
  taskList().append(std::make_unique<GameTask>(1, 0));
  for (int i = 0; i < 120; ++i) playbench::frame();
  const long long before = allocationCount();
  long long counted = 0;
  for (auto _ : state) {
    playbench::frame();
    ++counted;
  }
  state.counters["allocations_per_frame"] =
      counted ? static_cast<double>(allocationCount() - before) / static_cast<double>(counted) : 0.0;
  taskList().destroyAll();
  state.counters["replay_bytes_per_minute"] = frames ? static_cast<double>(bytes) * 3600.0 / frames : 0.0;
  replay_session::setRecordSink({});
  inputManager().setDeviceReader(InputManager::DeviceReader{});
  engine::app::shutdown();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_RecordedPlayFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(36000);

}  // namespace

BENCHMARK_MAIN();
