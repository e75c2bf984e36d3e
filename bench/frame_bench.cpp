// Submitting one frame of play: 10,000 camera-facing sprites and 2,000 glyphs of 8x8 text,
// on the headless backend and on the GL backend (Offscreen; submission only, the software
// rasterizer's work at present is outside the timing). Counters: heap allocations per
// frame (a counting global operator new) and draw calls per frame.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"
#include <glm/gtc/matrix_transform.hpp>
#include <unistd.h>

#include "engine/app.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "engine/texture.h"


namespace {

constexpr int kSprites = 10000;
constexpr int kGlyphs = 2000;

struct Frame {
  engine::Handle spriteTexture = engine::kNone, fontTexture = engine::kNone;
  engine::Handle sprites = engine::kNone, glyphs = engine::kNone, camera = engine::kNone;
  std::vector<glm::vec3> positions;
  std::filesystem::path root;

  bool start(engine::VideoBackend backend) {
    root = std::filesystem::temp_directory_path() / ("vt_frame_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    engine::AppSettings settings;
    settings.video = backend;
    settings.audio = engine::AudioBackend::Manual;
    settings.windowed = true;
    settings.dataRoot = root.string() + "/";
    settings.deterministicWorkers = true;
    if (!engine::app::start(settings)) return false;
    std::vector<std::uint8_t> pixels(256 * 256 * 4, 0xFF);
    spriteTexture = engine::texture::createFromPixels(256, 256, pixels.data());
    fontTexture = engine::texture::createFromPixels(128, 128, pixels.data());
    sprites = engine::sprite3d::create(kSprites);
    engine::sprite3d::setTexture(sprites, spriteTexture);
    glyphs = engine::sprite::create(32768);
    engine::sprite::setTexture(glyphs, fontTexture);
    camera = engine::camera::create();
    engine::camera::setProjection(camera, glm::radians(60.0f), 1.0f, 1000.0f, 4.0f / 3.0f);
    engine::camera::setView(camera, {0, 40, -60}, {0, 14, 40});
    engine::camera::update(camera);
    engine::camera::apply(camera);
    for (int i = 0; i < kSprites; ++i)
      positions.emplace_back(float(i % 100) - 50.0f, float((i / 100) % 10), float(i / 100) * 2.0f);
    return true;
  }

  // Queues and uploads both batches; with `draw` also issues their draw calls.
  void submit(bool draw = true) {
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth, 0xFF000000, 1, 0);
    engine::scene::setState(engine::scene::State::DepthTest, true);
    engine::scene::setState(engine::scene::State::DepthWrite, true);
    engine::sprite3d::begin(sprites);
    for (int i = 0; i < kSprites; ++i)
      engine::sprite3d::queueFacing(sprites, positions[std::size_t(i)], -4.0f, 4.0f, engine::Rect{0, 0, 32, 32},
                                    0xFFFFFFFF, (i & 7) ? 0 : i * 97);
    engine::sprite3d::end(sprites);
    if (draw) engine::sprite3d::render(sprites);
    engine::scene::setState(engine::scene::State::DepthTest, false);
    engine::sprite::reset(glyphs);
    for (int i = 0; i < kGlyphs; ++i) {
      const int code = 32 + i % 96;
      engine::sprite::queue(glyphs, engine::Rect{float(8 * (i % 40)), float(8 * (i / 40 % 30)), 8, 8}, 32767,
                            engine::Rect{float(8 * (code % 16)), float(8 * (code / 16)), 8, 8}, 0xFFFFE0FF);
    }
    engine::sprite::upload(glyphs);
    if (draw) engine::sprite::render(glyphs);
  }

  void draw() {
    engine::sprite3d::render(sprites);
    engine::sprite::render(glyphs);
  }

  void stop() {
    engine::app::shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

// `drawTimed` false: the draw calls (where llvmpipe shades the vertices on this thread)
// and the present run outside the timing, so the figure is our own submission work.
void runFrames(benchmark::State& state, engine::VideoBackend backend, bool drawTimed) {
  Frame frame;
  if (!frame.start(backend)) {
    state.SkipWithError("the engine did not start (no GL context?)");
    return;
  }
  for (int i = 0; i < 10; ++i) {  // warm up: every buffer at its steady size
    frame.submit();
    engine::app::present();
  }
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = allocationCount();
    frame.submit(drawTimed);
    allocations += allocationCount() - before;
    state.PauseTiming();
    const long long beforePresent = allocationCount();
    if (!drawTimed) frame.draw();
    engine::app::present();
    allocations += allocationCount() - beforePresent;
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  state.counters["draw_calls"] = engine::app::drawCallsLastFrame();
  frame.stop();
}

void BM_FrameHeadless(benchmark::State& state) { runFrames(state, engine::VideoBackend::Null, true); }
void BM_FrameGlSubmission(benchmark::State& state) { runFrames(state, engine::VideoBackend::Offscreen, false); }
void BM_FrameGlWithDrawCalls(benchmark::State& state) { runFrames(state, engine::VideoBackend::Offscreen, true); }

BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameGlSubmission)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameGlWithDrawCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
