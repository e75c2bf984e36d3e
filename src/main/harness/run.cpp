#include "main/harness/run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/player_craft.h"
#include "app/application.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "base/trace.h"
#include "app/settings.h"
#include "formats/whole_file.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "input/io_board.h"
#include "main/harness/autopilot.h"
#include "main/harness/board_stand_in.h"
#include "main/harness/dump.h"
#include "main/harness/event_log.h"
#include "main/harness/input_script.h"
#include "main/harness/output_file.h"
#include "main/harness/play_watch.h"
#include "main/harness/replay_run.h"
#include "main/harness/screenshot.h"
#include "main/harness/start_kind.h"
#include "game/replay_session.h"
#include "game/replay_store.h"
#include "main/replay_identity.h"
#include "main/task_kinds.h"

namespace harness {
namespace {

constexpr int kExitCannotRun = 2;
// The run ended, but its event log or dump could not be written whole (a full disk).
constexpr int kExitOutputLost = 3;
// An input script is a few lines per change of the held set; 16 MiB is far beyond any.
constexpr std::size_t kMaxInputScriptBytes = 16u * 1024u * 1024u;
// One frame of the mixer at 44,100 Hz and 60 frames per second.
constexpr int kMixFramesPerFrame = engine::audio::kSampleRate / 60;

// The fixed keys of the eight logical buttons, in button order.
constexpr int kButtonKeys[8] = {
    engine::input::kScanRight, engine::input::kScanDown, engine::input::kScanLeft, engine::input::kScanUp,
    engine::input::kScanZ,     engine::input::kScanX,    engine::input::kScanC,    engine::input::kScanReturn,
};

int fail(const std::string& message) {
  std::fprintf(stderr, "vortelan-headless: %s\n", message.c_str());
  return kExitCannotRun;
}

enum class ReadResult { Ok, Unreadable, TooLarge };

// Plain stdio: a directory opens but fails its first read, which a stream would throw for.
// Reads at most `limit` bytes: /dev/zero or a huge file is refused, not read until memory ends.
ReadResult readWholeFile(const std::string& path, std::size_t limit, std::string& text) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return ReadResult::Unreadable;
  text.clear();
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (got > limit - text.size()) {
      std::fclose(in);
      return ReadResult::TooLarge;
    }
    text.append(buffer, got);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  return failed ? ReadResult::Unreadable : ReadResult::Ok;
}

// What the script holds in one frame, handed to the engine's scripted devices; Escape and
// F1 come as key-down messages through the window hook when they go down. As in the game,
// the messages come before the frame's message pump, so Escape held from frame N ends the
// program there: frame N never runs. A line for frame 0 is held when frame 1 starts.
// With the autopilot its buttons are held as well as the script's, and in the analog mode
// its stick replaces the script's (a joystick is then attached).
void feedInput(const InputScript& script, int frame, const HeldInputs* pilot, bool pilotStick) {
  HeldInputs now = script.at(frame);
  const HeldInputs before = frame > 1 ? script.at(frame - 1) : HeldInputs{};
  if (pilot) {
    for (std::size_t b = 0; b < 8; ++b) now.buttons[b] = now.buttons[b] || pilot->buttons[b];
    if (pilotStick) {
      now.stickX = pilot->stickX;
      now.stickY = pilot->stickY;
    }
  }
  for (std::size_t b = 0; b < 8; ++b) engine::input::scripted::setKey(kButtonKeys[b], now.buttons[b]);
  if (script.joystickAttached() || pilotStick) {
    engine::input::Joystick joystick;
    joystick.attached = true;
    joystick.x = now.stickX;
    joystick.y = now.stickY;
    for (std::size_t b = 0; b < now.joy.size(); ++b) joystick.buttons[b] = now.joy[b];
    engine::input::scripted::setJoystick(0, joystick);
  }
  setBoardButtons(now.boardButtons());
  if (now.escape && !before.escape) application::messageHook(engine::kMsgKeyDown, engine::kVkEscape, 0);
  if (now.f1 && !before.f1) application::messageHook(engine::kMsgKeyDown, engine::kVkF1, 0);
}

// --difficulty: the run's qx.cfg gets the setting as the OPTIONS screen would write it, the
// other values kept (a missing file starts from the defaults). The file keeps it afterwards.
bool writeDifficulty(int difficulty, std::string& error) {
  const std::string path = settingsReadPath();
  Settings settings;
  std::array<int, 8> joyButton{0, 0, 0, 0, 0, 1, 2, 3};
  std::vector<std::uint8_t> bytes;
  if (formats::readFile(path, bytes) && !bytes.empty()) decodeSettings(bytes.data(), bytes.size(), settings, joyButton);
  settings.difficulty = difficulty;
  const auto encoded = encodeSettings(settings, joyButton);
  return formats::writeFileAtomic(settingsFilePath(), std::vector<std::uint8_t>(encoded.begin(), encoded.end()), error);
}

// The replay a --replay run plays; its settings go in place before its game is made.
formats::replay::Replay playedReplay;
void preparePlayback() { replay_session::startPlayback(playedReplay, replay_session::Kind::Watch); }
// --game-mode, put in place as the extra menu would.
int chosenGameMode = 0;
void prepareGameMode() { resourceBank().gameMode = chosenGameMode; }

// Runs the audio the way a device would, one frame's worth at a time.
void pullMixer() {
  static std::vector<std::int16_t> samples(static_cast<std::size_t>(kMixFramesPerFrame) * engine::audio::kChannels);
  engine::audio::pull(samples.data(), kMixFramesPerFrame);
}

}  // namespace

int run(const Options& options) {
  // The log comes first, so that it outlives every singleton that reports at exit.
  EventLog& log = eventLog();

  std::error_code ec;
  std::filesystem::path root =
      options.root.empty() ? std::filesystem::path(engine::app::executableDirectory()) : std::filesystem::path(options.root);
  root = std::filesystem::absolute(root, ec);
  if (ec || !std::filesystem::is_directory(root, ec)) return fail("--root " + options.root + " is not a directory");
  root = root.lexically_normal();
  std::string rootText = root.string();
  if (rootText.size() > 1 && rootText.back() == '/') rootText.pop_back();

  // Paths of the command line are taken as given, before the root becomes the current directory.
  auto absolute = [](const std::string& path) {
    std::error_code ignored;
    return path.empty() ? path : std::filesystem::absolute(path, ignored).string();
  };
  const std::string eventsPath = absolute(options.eventsPath);
  const std::string dumpPath = absolute(options.dumpPath);
  std::vector<std::pair<int, std::string>> screenshots;
  for (const auto& [frame, path] : options.screenshots) screenshots.emplace_back(frame, absolute(path));

  registerTaskKinds();
  if (const std::string error = startKindError(options); !error.empty()) return fail(error);
  replay_identity::install();
  const bool replaying = !options.replayPath.empty();
  int frames = options.frames;
  if (replaying) {
    if (const std::string error = loadReplay(options.replayPath, playedReplay); !error.empty()) return fail(error);
    // One more frame finds that the replay has run out.
    frames = static_cast<int>(playedReplay.frameCount) + 2;
  }
  std::string recordError;
  bool recordWritten = false;
  if (!options.recordPath.empty()) recordFirstGame(absolute(options.recordPath), recordError, recordWritten);

  InputScript script;
  if (!options.inputPath.empty()) {
    std::string text;
    switch (readWholeFile(options.inputPath, kMaxInputScriptBytes, text)) {
      case ReadResult::Ok: break;
      case ReadResult::Unreadable: return fail("cannot read the input script " + options.inputPath);
      case ReadResult::TooLarge: return fail("the input script " + options.inputPath + " is larger than 16 MiB");
    }
    const std::string error = script.parse(text);
    if (!error.empty()) return fail(options.inputPath + ":" + error);
    // Without a board nothing ever reads its buttons: a script that presses them was meant
    // for a run with one.
    if (options.board == BoardMode::Absent && script.usesBoardButtons()) {
      return fail(options.inputPath + ": SERVICE and ABANDON need --board present");
    }
  }
  if (!eventsPath.empty() && !log.open(eventsPath)) return fail("cannot create the event log " + options.eventsPath);
  OutputFile dumpFile;
  if (!dumpPath.empty() && !dumpFile.open(dumpPath)) return fail("cannot create the dump file " + options.dumpPath);

  std::filesystem::current_path(root, ec);
  if (ec) return fail("cannot enter " + rootText);
  // A root given on the command line keeps qx.cfg, and so the lock that keeps a second copy
  // off it; without one the harness runs where the game would, an installed copy included.
  // The title's demo never reads the player's own replays in a run of the harness.
  replay_store::setDirectory(rootText + "/replays");
  if (!options.root.empty()) {
    setSettingsDirectory(rootText);
    application::setInstanceLockDirectory(rootText);
  }
  if (options.difficulty >= 0) {
    std::string error;
    if (!writeDifficulty(options.difficulty, error)) return fail("--difficulty: cannot write " + error);
  }
  PlayerCraft::invincible = options.invincible;

  if (!eventsPath.empty()) {
    trace::setSink([&log](std::string_view kind, std::string_view fields) { log.write(kind, fields); });
  }
  engine::setLogObserver([rootText](const std::string& line) {
    if (!namesTheGraphicsDriver(line)) trace::emit("log", relativeToRoot(line, rootText));
  });
  engine::setMessageBoxObserver([rootText](const std::string& caption, const std::string& text) {
    trace::emit("msgbox", captionField(caption) + " " + relativeToRoot(text, rootText));
  });
  // Installed only: the board is made once the program has started, as in the game.
  installBoardStandIn(options.board);

  engine::AppSettings settings = application::initSettings();
  settings.dataRoot = rootText + "/";
  settings.video = options.render == RenderMode::Gl ? engine::VideoBackend::Offscreen : engine::VideoBackend::Null;
  settings.audio = engine::AudioBackend::Manual;
  settings.deterministicWorkers = true;
  application::setDrawing(options.render != RenderMode::None);

  application::FirstTask first;
  if (options.customStart) first = application::FirstTask{options.startKind, options.startA, options.startB};
  if (options.gameMode >= 0) {
    chosenGameMode = options.gameMode;
    first.prepare = prepareGameMode;
  }
  if (replaying) {
    first = application::FirstTask{kTaskGame, playedReplay.start.stage, playedReplay.start.character, preparePlayback};
  }

  log.setFrame(0);
  if (!application::startUp(settings, first)) {
    if (application::lastStartFailure() == application::StartFailure::AnotherCopyRuns) {
      return fail("another copy of the program is running in " + rootText);
    }
    return fail("the engine could not start");
  }
  // In the game the boot screen makes the board in its first frames; here it is made before
  // frame 1, so its exit (lamps off, close) is logged even when no screen has used it.
  ioBoard();

  const std::set<int> dumpAt(options.dumpAt.begin(), options.dumpAt.end());
  int lastDumped = -1;
  auto dump = [&](int frame) {
    if (!dumpFile.isOpen() || frame == lastDumped) return;
    dumpFile.write(dumpLine(frame) + "\n");
    dumpFile.flush();
    lastDumped = frame;
  };

  PlayWatch watch(options.endAfterStage);
  Autopilot pilot;
  HeldInputs pilotHeld;
  bool pilotStick = false;
  int frame = 0;
  while (frame < frames) {
    if (replaying && replay_session::lastReport().ran) break;
    if (options.autopilot) {
      const PlayView view = viewOfRunningGame();
      pilotHeld = pilot.decide(view);
      pilotStick = pilotStick || (view.screen != PlayView::Screen::NoGame && view.analogMove);
    }
    feedInput(script, frame + 1, options.autopilot ? &pilotHeld : nullptr, pilotStick);
    // A quit is logged with the last frame that ran.
    if (!application::pumpMessages()) break;
    log.setFrame(frame + 1);
    application::runFrame();
    // A replay is played for its outcome: nothing of play waits on the sound, which is
    // left unmixed.
    if (!replaying) pullMixer();
    frame += 1;
    // Once a frame, not once a line: the events of a frame that crashes may be lost, not more.
    log.flush();
    for (const auto& [at, path] : screenshots) {
      if (at != frame) continue;
      std::string error;
      if (!writeScreenshot(path, error)) std::fprintf(stderr, "vortelan-headless: screenshot of frame %d: %s\n", frame, error.c_str());
    }
    if (dumpAt.count(frame)) dump(frame);
    if (watch.afterFrame(frame)) break;
  }
  // The end of the frame count, or of the stages asked for, ends the program as the Escape
  // key would.
  if (!engine::app::quitRequested()) {
    application::messageHook(engine::kMsgKeyDown, engine::kVkEscape, 0);
  }
  while (application::pumpMessages()) {
  }
  for (const auto& [at, path] : screenshots) {
    if (at > frame) std::fprintf(stderr, "vortelan-headless: no screenshot of frame %d: the run ended after frame %d\n", at, frame);
  }
  dump(frame);
  application::shutDown();
  // The board's exit calls are the log's last lines; ending it here lets the close of the
  // log, and so its last write, count for the exit status.
  shutdownIoBoard();
  engine::setLogObserver({});
  engine::setMessageBoxObserver({});
  trace::setSink({});

  replay_session::setRecordSink({});
  int status = 0;
  if (replaying) status = reportPlayback();
  if (!recordError.empty()) {
    std::fprintf(stderr, "vortelan-headless: the replay could not be written: %s\n", recordError.c_str());
    status = kExitOutputLost;
  } else if (!options.recordPath.empty() && !recordWritten) {
    std::fprintf(stderr, "vortelan-headless: no game was played, no replay written to %s\n", options.recordPath.c_str());
  }
  if (!log.close()) {
    std::fprintf(stderr, "vortelan-headless: the event log %s could not be written (%s)\n", options.eventsPath.c_str(),
                 log.error().c_str());
    status = kExitOutputLost;
  }
  if (!dumpFile.close()) {
    std::fprintf(stderr, "vortelan-headless: the dump file %s could not be written (%s)\n", options.dumpPath.c_str(),
                 dumpFile.error().c_str());
    status = kExitOutputLost;
  }
  return status;
}

}  // namespace harness
