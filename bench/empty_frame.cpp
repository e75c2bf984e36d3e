// The engine's empty frame, measured: the game's frame loop with nothing to draw. It
// starts the engine as the game does (Window backend, full screen, a 640x480 depth
// buffer) on an empty data root, and every frame pumps the messages, paces to 60 Hz,
// presents, clears colour, depth and stencil and opens and closes the scene. With N, each
// frame also blends N rectangles over the whole virtual screen, untextured and all but clear
// (alpha 1 of 255, so that none is skipped as invisible): the difference between two N is
// the price of one full-screen blended layer.
// Usage: frame_cost_engine SECONDS [N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/app.h"
#include "engine/scene.h"
#include "frame_stats.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int layers = argc > 2 ? std::atoi(argv[2]) : 0;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vt_frame_cost_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  engine::AppSettings settings;
  settings.title = "frame cost";
  settings.video = engine::VideoBackend::Window;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = false;
  settings.dataRoot = root.string() + "/";
  if (!engine::app::start(settings)) {
    std::fprintf(stderr, "frame_cost_engine: the engine cannot start\n");
    engine::app::shutdown();
    std::filesystem::remove_all(root);
    return 1;
  }
  const engine::Handle depth = engine::scene::createDepthBuffer(640, 480);
  engine::scene::setDepthBuffer(depth);

  using Clock = std::chrono::steady_clock;
  framecost::FrameStats stats;
  const Clock::time_point begin = Clock::now();
  while (engine::app::pump()) {
    engine::app::pace(60);
    engine::app::present();
    // The first second is the warm-up.
    if (Clock::now() - begin > std::chrono::seconds(1)) stats.frame();
    if (stats.seconds() >= seconds) break;
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth | engine::scene::kClearStencil,
                         0xFF000000u, 1.0f, 0);
    if (engine::scene::begin()) {
      if (layers > 0) {
        using engine::scene::State;
        engine::scene::setState(State::DepthWrite, false);
        engine::scene::setState(State::AlphaBlend, true);
        engine::scene::setState(State::AlphaTest, false);
        engine::scene::setBlend(engine::scene::kBlendAlpha);
        for (int i = 0; i < layers; ++i) engine::scene::fillRect(0, 0, 320, 240, 0x01FFFFFFu);
      }
      engine::scene::end();
    }
  }
  stats.print(layers > 0 ? ("engine frame with " + std::to_string(layers) + " full-screen layers").c_str()
                         : "engine empty frame");
  engine::scene::releaseDepthBuffer(depth);
  engine::app::shutdown();
  std::filesystem::remove_all(root);
  return 0;
}
