// The busiest moment of each stage of act one, on the shipped data of the build: a game
// started at stage N on the headless backend, the craft invincible, flown either by nobody
// (nothing pressed) or by the harness's autopilot. A first pass plays the stage to its end
// and counts the actors alive after every frame (ground objects, shots, missiles, enemies,
// effects); the frame with the most is the stage's busiest. A second game is then played
// to 30 frames before it, and the 60 frames around it are timed one by one: update, draw
// submission and present, as the game's FrameLoop runs them (the mixer is pulled between
// frames, outside the timing, as a sound device would on its own thread).
//
// The same data and stage always give the same frames: the game's random numbers restart
// with every game and nothing reads the clock. `actors_at_peak` counts what the timed pass
// sees at the busiest frame; it equals `peak_actors` of the first pass when the two passes
// played the same game.
//
//   bench_play_stages [--no-music]         every stage, nobody flying and the autopilot;
//                                          --no-music leaves the music out of the run's
//                                          data (the tracks then are not found, and not
//                                          decoded: the headless backend decodes them on
//                                          the game thread, inside the frame, where the
//                                          game has the music player's own thread)
//   bench_play_stages --busiest [FLIGHT]   only the first pass of each stage: one line
//                                          "stage N frame F actors A length L" each
//                                          FLIGHT 0: nobody flies (the default), 1: the
//                                          autopilot flies, 2: nobody flies and the craft
//                                          can be hit, with five lives, as the game in a
//                                          window plays with nothing pressed; the busiest
//                                          frame is then sought only until the game is over
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "actors/player_craft.h"
#include "app/application.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "game/game_task.h"
#include "main/harness/autopilot.h"
#include "main/task_kinds.h"

#ifndef VT_GAME_DIR
#error "VT_GAME_DIR names the build's game directory (bench/play_stages.cmake)"
#endif

namespace {

constexpr int kFirstStage = 1, kLastStage = 6;
// A stage of act one lasts a few minutes; one that has not ended after ten is stuck.
constexpr int kMaxStageFrames = 10 * 60 * 60;
constexpr int kTimedFrames = 60;
constexpr int kFramesBeforePeak = kTimedFrames / 2;
constexpr int kMixFramesPerFrame = engine::audio::kSampleRate / 60;

constexpr int kButtonKeys[8] = {
    engine::input::kScanRight, engine::input::kScanDown, engine::input::kScanLeft, engine::input::kScanUp,
    engine::input::kScanZ,     engine::input::kScanX,    engine::input::kScanC,    engine::input::kScanReturn,
};

struct ActorCounts {
  int ground = 0, shots = 0, enemies = 0, effects = 0;
  int total() const { return ground + shots + enemies + effects; }
};

ActorCounts countActors(const GameTask& game) {
  ActorCounts c;
  c.ground = static_cast<int>(game.groundObjects.size());
  c.shots = static_cast<int>(game.playerShots.size() + game.playerMissiles.size() + game.enemyShots.size());
  c.enemies = static_cast<int>(game.enemies.size());
  c.effects = static_cast<int>(game.debrisEffects.size() + game.explosionEffects.size());
  return c;
}

bool withMusic = true;

// A root of its own for the run's qx.cfg, lock and log, whose data are the build's pack and
// music (linked, never written).
std::filesystem::path makeRunRoot() {
  const auto root = std::filesystem::temp_directory_path() / ("vt_play_stages_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const std::filesystem::path game(VT_GAME_DIR);
  for (const char* name : {"qx.p", "mus"}) {
    if (!withMusic && std::string_view(name) == "mus") continue;
    std::error_code ec;
    if (std::filesystem::exists(game / name, ec)) std::filesystem::create_symlink(game / name, root / name, ec);
  }
  return root;
}

enum Flight { kNobody = 0, kAutopilot = 1, kNobodyHittable = 2 };

// qx.cfg of the defaults with five lives (docs/formats/settings.md).
constexpr unsigned char kFiveLivesSettings[17] = {1, 1, 1, 2, 80, 100, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 1};

// One game at `stage` from its first frame, as the harness runs it with --invincible (and
// --autopilot), or with nothing at all for kNobodyHittable.
class StageRun {
 public:
  StageRun(const std::filesystem::path& root, int stage, Flight flight)
      : stage_(stage), pilot_(flight == kAutopilot) {
    std::filesystem::current_path(root);
    setSettingsDirectory(root.string());
    application::setInstanceLockDirectory(root.string());
    std::filesystem::remove(root / "qx.cfg");
    if (flight == kNobodyHittable) {
      std::ofstream(root / "qx.cfg", std::ios::binary)
          .write(reinterpret_cast<const char*>(kFiveLivesSettings), sizeof kFiveLivesSettings);
    }
    PlayerCraft::invincible = flight != kNobodyHittable;
    engine::AppSettings settings = application::initSettings();
    settings.dataRoot = root.string() + "/";
    settings.video = engine::VideoBackend::Null;
    settings.audio = engine::AudioBackend::Manual;
    settings.deterministicWorkers = true;
    started_ = application::startUp(settings, application::FirstTask{kTaskGame, stage, 0});
  }
  ~StageRun() {
    if (started_) application::shutDown();
    engine::input::scripted::clear();
    PlayerCraft::invincible = false;
  }
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  bool started() const { return started_; }
  // Still in the stage it began with.
  bool inStage() const { return runningGame() != nullptr && resourceBank().play.stage == stage_; }

  // The input of the coming frame; not part of a frame's time.
  void prepare() {
    if (!pilot_) return;
    const harness::PlayView view = harness::viewOfRunningGame();
    const harness::HeldInputs held = autopilot_.decide(view);
    for (std::size_t b = 0; b < 8; ++b) engine::input::scripted::setKey(kButtonKeys[b], held.buttons[b]);
    if (view.screen != harness::PlayView::Screen::NoGame && view.analogMove) {
      engine::input::Joystick joystick;
      joystick.attached = true;
      joystick.x = held.stickX;
      joystick.y = held.stickY;
      engine::input::scripted::setJoystick(0, joystick);
    }
  }
  // One pass of the FrameLoop; false once the program is ending.
  bool frame() {
    if (!application::pumpMessages()) return false;
    application::runFrame();
    return true;
  }
  void pullMixer() {
    static std::vector<std::int16_t> samples(static_cast<std::size_t>(kMixFramesPerFrame) * engine::audio::kChannels);
    engine::audio::pull(samples.data(), kMixFramesPerFrame);
  }
  // prepare, frame, pullMixer; false when the stage is over.
  bool step() {
    prepare();
    const bool running = frame();
    pullMixer();
    return running && inStage();
  }

 private:
  int stage_;
  bool pilot_;
  bool started_ = false;
  harness::Autopilot autopilot_;
};

struct Busiest {
  bool ok = false;
  int frame = 0;     // the stage's frame (its first is 1) with the most actors
  ActorCounts at;    // those actors
  int length = 0;    // frames the stage ran
};

// The first pass; each stage and flight is played once per process.
Busiest findBusiest(const std::filesystem::path& root, int stage, Flight flight) {
  static std::map<std::pair<int, int>, Busiest> found;
  const auto key = std::make_pair(stage, static_cast<int>(flight));
  if (const auto it = found.find(key); it != found.end()) return it->second;
  Busiest best;
  {
    StageRun run(root, stage, flight);
    if (run.started()) {
      best.ok = true;
      for (int f = 1; f <= kMaxStageFrames; ++f) {
        const bool going = run.step();
        best.length = f;
        if (!going || runningGame()->gameOverTimer > 0) break;
        const ActorCounts c = countActors(*runningGame());
        if (c.total() > best.at.total()) {
          best.at = c;
          best.frame = f;
        }
      }
    }
  }
  found[key] = best;
  return best;
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_StageBusiest(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  const Flight flight = state.range(1) != 0 ? kAutopilot : kNobody;
  const auto root = makeRunRoot();
  const Busiest busiest = findBusiest(root, stage, flight);
  if (!busiest.ok || busiest.frame == 0) {
    state.SkipWithError("the stage did not start (is the build's game directory complete?)");
    std::filesystem::remove_all(root);
    return;
  }
  const int firstTimed = std::max(1, busiest.frame - kFramesBeforePeak);
  double worst = 0.0, cpu = 0.0;
  int timed = 0;
  ActorCounts atPeak;
  {
    StageRun run(root, stage, flight);
    int f = 1;
    while (f < firstTimed && run.step()) ++f;
    for (auto _ : state) {
      run.prepare();
      const double cpuBefore = threadCpuSeconds();
      const auto before = std::chrono::steady_clock::now();
      const bool running = run.frame();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
      cpu += threadCpuSeconds() - cpuBefore;
      state.SetIterationTime(seconds);
      worst = std::max(worst, seconds);
      run.pullMixer();
      if (f == busiest.frame && running && runningGame()) atPeak = countActors(*runningGame());
      ++timed;
      ++f;
    }
  }
  state.counters["peak_frame"] = busiest.frame;
  state.counters["stage_frames"] = busiest.length;
  state.counters["peak_actors"] = busiest.at.total();
  state.counters["actors_at_peak"] = atPeak.total();
  state.counters["enemies"] = busiest.at.enemies;
  state.counters["shots"] = busiest.at.shots;
  state.counters["effects"] = busiest.at.effects;
  state.counters["ground"] = busiest.at.ground;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["cpu_ms"] = timed ? cpu * 1e3 / timed : 0.0;
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_StageBusiest)
    ->ArgNames({"stage", "autopilot"})
    ->ArgsProduct({benchmark::CreateDenseRange(kFirstStage, kLastStage, 1), {0, 1}})
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int printBusiest(Flight flight) {
  const auto root = makeRunRoot();
  int status = 0;
  for (int stage = kFirstStage; stage <= kLastStage; ++stage) {
    const Busiest b = findBusiest(root, stage, flight);
    if (!b.ok) {
      std::fprintf(stderr, "bench_play_stages: stage %d did not start\n", stage);
      status = 1;
      continue;
    }
    std::printf("stage %d frame %d actors %d length %d enemies %d shots %d effects %d ground %d\n", stage, b.frame,
                b.at.total(), b.length, b.at.enemies, b.at.shots, b.at.effects, b.at.ground);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(root);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  registerTaskKinds();
  if (argc >= 2 && std::strcmp(argv[1], "--no-music") == 0) {
    withMusic = false;
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--busiest") == 0) {
    const int flight = argc >= 3 ? std::atoi(argv[2]) : kNobody;
    if (flight < kNobody || flight > kNobodyHittable) {
      std::fprintf(stderr, "bench_play_stages: --busiest takes 0, 1 or 2\n");
      return 2;
    }
    return printBusiest(static_cast<Flight>(flight));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
