// What a full-screen layer costs the software rasteriser: the engine's empty frame
// (bench/empty_frame.cpp) plus N rectangles over the whole virtual screen, each as the
// play's white-out rectangle is drawn every frame: alpha-blended, untextured, its alpha 0
// while no white-out runs, so that it changes no pixel. The difference between two N is
// the price of one such layer; compare with frame_cost_engine's line.
// Usage: frame_cost_layers SECONDS N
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
  const int layers = argc > 2 ? std::atoi(argv[2]) : 1;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vt_frame_layers_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  engine::AppSettings settings;
  settings.title = "frame cost";
  settings.video = engine::VideoBackend::Window;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = false;
  settings.dataRoot = root.string() + "/";
  if (!engine::app::start(settings)) {
    std::fprintf(stderr, "frame_cost_layers: the engine cannot start\n");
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
    if (Clock::now() - begin > std::chrono::seconds(1)) stats.frame();
    if (stats.seconds() >= seconds) break;
    engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth | engine::scene::kClearStencil,
                         0xFF000000u, 1.0f, 0);
    if (engine::scene::begin()) {
      using engine::scene::State;
      engine::scene::setState(State::DepthWrite, false);
      engine::scene::setState(State::AlphaBlend, true);
      engine::scene::setState(State::AlphaTest, false);
      engine::scene::setBlend(engine::scene::kBlendAlpha);
      for (int i = 0; i < layers; ++i) engine::scene::fillRect(0, 0, 320, 240, 0x00FFFFFFu);
      engine::scene::end();
    }
  }
  const std::string name = "engine frame with " + std::to_string(layers) + " full-screen layers";
  stats.print(name.c_str());
  engine::scene::releaseDepthBuffer(depth);
  engine::app::shutdown();
  std::filesystem::remove_all(root);
  return 0;
}
