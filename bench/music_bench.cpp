// The music worker's costs. Decode+fill: one half-second fill (decode 88,200 bytes from the
// loop, wrap it at its end, copy into the stream buffer), timed alone; the counter
// x_realtime is audio time over CPU time on this one thread, and allocs_per_fill counts
// operator new inside the fills (a counting global operator new). Stop: a playing track's
// worker thread is stopped and joined; compared with the time of one fill.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"
#include <unistd.h>

#include "audio/music_player.h"
#include "audio/support/ogg_builder.h"
#include "engine/app.h"
#include "engine/sound.h"
#include "engine/stream.h"


namespace {

using Clock = std::chrono::steady_clock;

// A data root with a 2-second intro and a 7.3-second loop (a length that ends mid-half, so
// the fills also wrap), the engine started headless with the mixer pulled by hand.
struct MusicRoot {
  std::filesystem::path root;

  bool start() {
    root = std::filesystem::temp_directory_path() / ("vt_music_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "mus");
    write("mus/in.ogg", vt_test::oggOfFrames(88200, 1));
    write("mus/lp.ogg", vt_test::oggOfFrames(321930, 2));
    engine::AppSettings settings;
    settings.video = engine::VideoBackend::Null;
    settings.audio = engine::AudioBackend::Manual;
    settings.windowed = true;
    settings.dataRoot = root.string() + "/";
    settings.packName = "";
    settings.deterministicWorkers = true;
    return engine::app::start(settings);
  }
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen((root / name).c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~MusicRoot() {
    engine::app::shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

void pullHalf(std::vector<std::int16_t>& out) { engine::audio::pull(out.data(), MusicPlayer::kHalfBytes / 4); }

void BM_DecodeAndFill(benchmark::State& state) {
  MusicRoot data;
  if (!data.start()) {
    state.SkipWithError("the engine did not start");
    return;
  }
  MusicPlayer player;
  player.workerMode = MusicPlayer::WorkerMode::ByHand;
  if (player.play("mus/in.ogg", "mus/lp.ogg")) {
    state.SkipWithError("the track did not start");
    return;
  }
  std::vector<std::int16_t> out(MusicPlayer::kHalfBytes / 2);
  long long allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    pullHalf(out);  // passes one notification
    const long long before = allocationCount();
    const auto t0 = Clock::now();
    player.serviceWorker();  // the fill it asks for
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    allocations += allocationCount() - before;
    seconds += s;
    state.SetIterationTime(s);
  }
  if (!player.workerRunning()) state.SkipWithError("the worker stopped");
  state.counters["x_realtime"] = 0.5 * double(state.iterations()) / seconds;
  state.counters["allocs_per_fill"] = double(allocations) / double(state.iterations());
  player.stop();
}
BENCHMARK(BM_DecodeAndFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StopWorkerThread(benchmark::State& state) {
  MusicRoot data;
  if (!data.start()) {
    state.SkipWithError("the engine did not start");
    return;
  }
  MusicPlayer player;
  player.workerMode = MusicPlayer::WorkerMode::Thread;
  std::vector<std::int16_t> out(MusicPlayer::kHalfBytes / 2);
  double worst = 0;
  for (auto _ : state) {
    if (player.play("mus/in.ogg", "mus/lp.ogg")) {
      state.SkipWithError("the track did not start");
      return;
    }
    while (!engine::stream::playing(player.buffer)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    pullHalf(out);  // the worker is woken and starts a fill
    const auto t0 = Clock::now();
    player.stop();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    worst = std::max(worst, s);
    state.SetIterationTime(s);
  }
  state.counters["worst_ms"] = worst * 1000.0;
  state.counters["threads_left"] = MusicPlayer::liveWorkerThreads();
}
BENCHMARK(BM_StopWorkerThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
