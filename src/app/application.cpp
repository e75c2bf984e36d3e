#include "app/application.h"

#include <filesystem>
#include <system_error>

#include "base/trace.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/sound_bank.h"
#include "audio/music_player.h"
#include "engine/file.h"
#include "engine/instance_lock.h"
#include "engine/log.h"
#include "engine/message_box.h"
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
StartFailure startFailure = StartFailure::None;

struct InstanceState {
  engine::InstanceLock lock;
  std::string pinned;
};

InstanceState& instanceState() {
  static InstanceState state;
  return state;
}

// Start-up step 0, before the engine opens its log file and before qx.cfg is looked for: a
// second copy must not truncate the first one's vortelan.log or race it on qx.cfg. The
// directory follows the settings file's own rule (the root, else the fallback) without
// asking settingsFilePath: its writability probe would create qx.cfg.tmp before the lock is
// held, and its log line would come before the log file is open. False when another copy
// holds the lock; a lock that cannot be made at all does not stop the program.
bool takeInstanceLock(const engine::AppSettings& settings) {
  namespace fs = std::filesystem;
  InstanceState& state = instanceState();
  const std::string name = settings.title.empty() ? std::string("VORTELAN") : settings.title;
  using Result = engine::InstanceLock::Result;
  Result result = Result::NotWritable;
  if (!state.pinned.empty()) {
    result = state.lock.acquire(state.pinned, name);
  } else {
    std::error_code error;
    const fs::path root = fs::absolute(settings.dataRoot.empty() ? std::string("./") : settings.dataRoot, error);
    // A root that cannot be entered: the engine's start refuses it and says why.
    if (error || !fs::is_directory(root, error)) return true;
    // An installed copy keeps its lock beside its settings, in the XDG directory.
    if (!engine::file::installedCopy(root.string())) result = state.lock.acquire(root.string(), name);
    if (result == Result::NotWritable) {
      const std::string fallback = settingsFallbackDirectory();
      if (!fallback.empty()) {
        fs::create_directories(fallback, error);
        result = state.lock.acquire(fallback, name);
      }
    }
  }
  switch (result) {
    case Result::Held:
    case Result::NotWritable:  // no qx.cfg can be written there either: nothing to race on
      return true;
    case Result::Unavailable:
      engine::log("instance: no lock at %s (%s); another copy would not be noticed", state.lock.path().c_str(),
                  state.lock.error().c_str());
      return true;
    case Result::HeldByOther:
      break;
  }
  engine::log("instance: %s is held by another copy", state.lock.path().c_str());
  engine::messageBox(name, "The game is already running from this directory; this copy ends.");
  return false;
}

}  // namespace

StartFailure lastStartFailure() { return startFailure; }

void setInstanceLockDirectory(const std::string& directory) { instanceState().pinned = directory; }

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
  s.prefetchPictures = resourceBankPictures();
  return s;
}

namespace {
EscapeFilter escapeFilter = nullptr;
}  // namespace

void setEscapeFilter(EscapeFilter filter) { escapeFilter = filter; }

bool messageHook(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  if (message == engine::kMsgKeyDown) {
    if (wParam == engine::kVkEscape && !(escapeFilter && escapeFilter())) engine::app::requestQuit();
    if (wParam == engine::kVkF1) engine::app::toggleWindowed();
  }
  return true;
}

bool startUp(const engine::AppSettings& settings, const FirstTask& first) {
  quitReported = false;
  startFailure = StartFailure::None;
  // 0. One running copy per settings directory.
  if (!takeInstanceLock(settings)) {
    startFailure = StartFailure::AnotherCopyRuns;
    return false;
  }
  // 1. Devices. The engine has reported a failure in its own message box.
  engine::app::setMessageHook(messageHook);
  if (!engine::app::start(settings)) {
    engine::app::shutdown();
    instanceState().lock.release();
    startFailure = StartFailure::Devices;
    return false;
  }
  // 2. The presentation interval and display depth are the engine's own choice here: it
  // paces to 60 Hz itself and always renders 32-bit colour.
  // 3. The depth buffer.
  depthBuffer = engine::scene::createDepthBuffer(kScreenWidth, kScreenHeight);
  engine::scene::setDepthBuffer(depthBuffer);
  engine::app::markStart("depth");
  // 4. Fonts, images, sounds, input, qx.cfg and the volumes.
  resourceBank();
  engine::app::markStart("bank");
  // 5. The list and its MusicCaption.
  taskList().ensureMusicCaption();
  // 6. Already made by the ResourceBank when it set the music volume.
  musicPlayer();
  // 7. The first screen (its kind was registered by the program before the start).
  if (first.prepare) first.prepare();
  taskList().createTask(first.kind, first.a, first.b);
  engine::app::markStart("first-task");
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

namespace {
bool drawing = true;
}  // namespace

void setDrawing(bool on) { drawing = on; }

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
  list.settlePass();
  MusicCaption* caption = list.musicCaption();
  if (caption) caption->update();
  if (!drawing) return;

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
  forgetResourceBank();
  instanceState().lock.release();
}

bool runMain(const engine::AppSettings& settings, const FirstTask& first) {
  if (!startUp(settings, first)) return false;
  while (pumpMessages()) runFrame();
  shutDown();
  return true;
}

}  // namespace application
