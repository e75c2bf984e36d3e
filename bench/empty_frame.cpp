// The engine's empty frame, measured: the game's frame loop with nothing to draw. It
// starts the engine as the game does (Window backend, full screen, a 640x480 depth
// buffer) on an empty data root, and every frame pumps the messages, paces to 60 Hz,
// presents, clears colour, depth and stencil and opens and closes the scene.
// Usage: frame_cost_engine SECONDS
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
    if (engine::scene::begin()) engine::scene::end();
  }
  stats.print("engine empty frame");
  engine::scene::releaseDepthBuffer(depth);
  engine::app::shutdown();
  std::filesystem::remove_all(root);
  return 0;
}
