#include "app/application.h"

#include "base/trace.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "audio/music_player.h"
#include "engine/scene.h"
#include "engine/stream.h"
#include "input/input_manager.h"

namespace application {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr engine::Argb kClearColour = 0xFF000000u;

bool quitReported = false;
engine::Handle depthBuffer = engine::kNone;

}  // namespace

engine::AppSettings initSettings() {
  engine::AppSettings s;
  s.workAreaBytes = 33554432;
  s.title = "VORTELAN";
  s.width = kScreenWidth;
  s.height = kScreenHeight;
  s.windowed = false;
  s.virtualWidth = 320;
  s.virtualHeight = 240;
  s.dataRoot = "./";
  s.packName = "qx.p";
  return s;
}

bool messageHook(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  if (message == engine::kMsgKeyDown) {
    if (wParam == engine::kVkEscape) engine::app::requestQuit();
    if (wParam == engine::kVkF1) engine::app::toggleWindowed();
  }
  return true;
}

bool startUp(const engine::AppSettings& settings, const FirstTask& first) {
  quitReported = false;
  // 1. Devices. The engine has reported a failure in its own message box.
  engine::app::setMessageHook(messageHook);
  if (!engine::app::start(settings)) {
    engine::app::shutdown();
    return false;
  }
  // 2. The presentation interval and display depth are the engine's own choice here: it
  // paces to 60 Hz itself and always renders 32-bit colour.
  // 3. The depth buffer.
  depthBuffer = engine::scene::createDepthBuffer(kScreenWidth, kScreenHeight);
  engine::scene::setDepthBuffer(depthBuffer);
  // 4. Fonts, images, sounds, input, qx.cfg and the volumes.
  resourceBank();
  // 5. The list and its MusicCaption.
  taskList();
  // 6. Already made by the ResourceBank when it set the music volume.
  musicPlayer();
  // 7. The first screen (its kind was registered by the program before the start).
  taskList().createTask(first.kind, first.a, first.b);
  return true;
}

bool pumpMessages() {
  if (engine::app::pump()) return true;
  if (!quitReported) {
    quitReported = true;
    trace::emit("quit");
  }
  return false;
}

void musicFadeStep(MusicPlayer& player, BufferVolumeCall setVolume) {
  if (!player.fading) return;
  player.level -= player.fadeStep;
  if (musicLevelSilent(player.level)) {
    player.fading = false;
    player.stop();
  } else if (player.buffer != engine::kNone) {
    setVolume(player.buffer, musicVolumeHundredthsDb(player.level));
  }
}

void musicFadeStep(MusicPlayer& player) { musicFadeStep(player, engine::stream::setVolume); }

void runFrame() {
  engine::app::pace(kFramesPerSecond);
  engine::app::present();
  soundBank().clearPlayedFlags();
  inputManager().update();
  musicFadeStep(musicPlayer());
  // A music worker on the game thread (deterministic workers) fills its next half here.
  musicPlayer().serviceWorker();

  TaskList& list = taskList();
  list.updatePass();
  MusicCaption* caption = list.musicCaption();
  if (caption) caption->update();

  engine::scene::clear(engine::scene::kClearTarget | engine::scene::kClearDepth | engine::scene::kClearStencil,
                       kClearColour, 1.0f, 0);
  // A failed begin skips the drawing only; game time goes on.
  if (engine::scene::begin()) {
    list.drawPass();
    if (caption) caption->draw();
    engine::scene::end();
  }
}

void shutDown() {
  TaskList& list = taskList();
  list.destroyAll();
  list.destroyMusicCaption();
  engine::scene::releaseDepthBuffer(depthBuffer);
  depthBuffer = engine::kNone;
  engine::app::shutdown();
}

void runMain(const engine::AppSettings& settings, const FirstTask& first) {
  if (!startUp(settings, first)) return;
  while (pumpMessages()) runFrame();
  shutDown();
}

}  // namespace application
