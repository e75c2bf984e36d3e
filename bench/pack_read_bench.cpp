// Reading the whole pack: every packed file of the shipped qx.p loaded whole through the
// engine's file loader, as the boot check, the stage loads and the wallpaper export read
// them. The pack is copied into a fresh data root so that no loose file stands in for it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app.h"
#include "engine/file.h"
#include "formats/shipped_files.h"

namespace {

namespace fs = std::filesystem;

struct PackRoot {
  fs::path root;
  bool started = false;
  PackRoot() {
    root = fs::temp_directory_path() / ("vt_pack_read_" + std::to_string(::getpid()));
    std::error_code error;
    fs::create_directories(root, error);
    fs::copy_file(fs::path(VT_GAME_DIR) / "qx.p", root / "qx.p", fs::copy_options::overwrite_existing, error);
    if (error) return;
    engine::AppSettings settings;
    settings.dataRoot = root.string();
    settings.video = engine::VideoBackend::Null;
    settings.audio = engine::AudioBackend::Manual;
    settings.deterministicWorkers = true;
    started = engine::app::start(settings);
  }
  ~PackRoot() {
    if (started) engine::app::shutdown();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void BM_ReadEveryPackedFile(benchmark::State& state) {
  PackRoot pack;
  if (!pack.started) {
    state.SkipWithError("the engine does not start on a copy of the shipped pack");
    return;
  }
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::int64_t round = 0;
    for (const formats::ShippedFile& file : formats::kShippedFiles) {
      if (file.loose || file.madeBy[0] == '\0') continue;
      const engine::file::Blob blob = engine::file::load(file.name);
      if (!blob) {
        state.SkipWithError((std::string(file.name) + " cannot be read from the pack").c_str());
        return;
      }
      benchmark::DoNotOptimize(blob.data());
      round += static_cast<std::int64_t>(blob.size());
    }
    bytes += round;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadEveryPackedFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
