// The game: a real window, the data beside the executable. The arguments are --help,
// --version and --replay FILE; anything else is refused before anything starts.
// Exit status 0 after a run; 1 when it could not start (another copy runs on the same
// directory, the devices failed, the data is missing) or ended on a fatal error, each said
// in the log and a message box; 2 for an argument it does not know or a replay it refuses.
#include <atomic>
#include <cstdio>
#include <string_view>

#include "app/application.h"
#include "app/task_list.h"
#include "engine/log.h"
#include "formats/replay.h"
#include "formats/whole_file.h"
#include "game/replay_session.h"
#include "game/replay_store.h"
#include "main/replay_identity.h"
#include "engine/app.h"
#include "engine/file.h"
#include "engine/message_box.h"
#include "main/task_kinds.h"
#include "vortelan_icon.h"

#ifndef VT_VERSION
#define VT_VERSION "unknown"
#endif

namespace {

constexpr const char* kHelp =
    "usage: vortelan [--help | --version | --replay FILE]\n"
    "\n"
    "An arcade 3D shoot-'em-up. Without arguments the game starts full screen.\n"
    "\n"
    "Keys: arrows move (in menus: the cursor, and left/right change a value), Z vulcan\n"
    "(in menus: choose), X missile (in menus: back), C boost, Enter pause (in menus:\n"
    "choose), Escape quits, F1 or Alt+Enter toggles full screen. A joystick works too.\n"
    "\n"
    "The data (the pack qx.p and the music under mus/) is read from the program's\n"
    "own directory. The settings qx.cfg and the log vortelan.log are kept there in a\n"
    "build tree that takes new files; an installed copy keeps them in\n"
    "$XDG_CONFIG_HOME/vortelan/ (else ~/.config/vortelan/) and $XDG_STATE_HOME/vortelan/\n"
    "(else ~/.local/state/vortelan/). The texts follow the locale (Japanese or English);\n"
    "VORTELAN_LANG=ja|en chooses. See vortelan(6).\n"
    "\n"
    "Every game played is recorded into $XDG_DATA_HOME/vortelan/replays/ (else\n"
    "~/.local/share/vortelan/replays/); the newest 50 are kept.\n"
    "\n"
    "  --help           print this text and exit\n"
    "  --version        print the version and exit\n"
    "  --replay FILE    play a recorded game and end; Escape ends it early\n";

// Every message box of the game ends it: the run then ends with status 1.
std::atomic<bool> fatalBoxShown{false};

// The main script is the first file every game reads: without it (no pack, a pack that is
// not one, an empty program directory) nothing can be played, and the player is told at
// once instead of after the boot screen.
bool dataPresent() { return static_cast<bool>(engine::file::load("s/qx.lua")); }

// The replay of --replay; its settings go in place before its game is made.
formats::replay::Replay commandLineReplay;
void prepareReplay() { replay_session::startPlayback(commandLineReplay, replay_session::Kind::Watch); }

// Empty when the file is a replay this program can play, else why not.
std::string loadReplay(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (!formats::readFile(path, bytes)) return std::string("cannot read the replay ") + path;
  const formats::replay::ReadResult result = formats::replay::read(bytes.data(), bytes.size(), commandLineReplay);
  if (result.status != formats::replay::Status::Ok) return std::string(path) + ": " + result.message;
  if (std::string refusal = replay_session::refusal(commandLineReplay); !refusal.empty()) {
    return std::string(path) + ": " + refusal;
  }
  return {};
}

// Every game played in the window goes into the player's replays; a failure is logged and
// play goes on.
void keepReplay(const formats::replay::Replay& replay) {
  std::string error;
  if (!replay_store::save(replay_store::directory(), replay, error)) engine::log("replay not kept: %s", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool help = false, version = false;
  const char* replayPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--replay" && i + 1 < argc) {
      replayPath = argv[++i];
    } else if (arg.rfind("--replay=", 0) == 0 && arg.size() > 9) {
      replayPath = argv[i] + 9;
    } else {
      std::fprintf(stderr, "vortelan: unknown argument '%s' (the game takes --help, --version and --replay FILE)\n",
                   argv[i]);
      return 2;
    }
  }
  if (help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (version) {
    std::printf("vortelan %s\n", VT_VERSION);
    return 0;
  }

  registerTaskKinds();
  replay_identity::install();
  application::FirstTask first;
  if (replayPath) {
    if (const std::string error = loadReplay(replayPath); !error.empty()) {
      std::fprintf(stderr, "vortelan: %s\n", error.c_str());
      return 2;
    }
    first = application::FirstTask{kTaskGame, commandLineReplay.start.stage, commandLineReplay.start.character,
                                   prepareReplay};
  } else {
    replay_session::setRecordSink(keepReplay);
    // Escape in the title's demo goes back to the title instead of ending the game.
    application::setEscapeFilter([] {
      if (!replay_session::demo()) return false;
      replay_session::stopPlayback();
      return true;
    });
  }
  engine::setMessageBoxObserver([](const std::string&, const std::string&) { fatalBoxShown = true; });
  engine::app::setWindowIcon(vortelan_icon::kRgba, vortelan_icon::kSize, vortelan_icon::kSize);
  engine::AppSettings settings = application::initSettings();
  settings.dataRoot = engine::app::executableDirectory();
  if (!application::startUp(settings, first)) return 1;
  if (!dataPresent()) {
    engine::messageBox("VORTELAN", "s/qx.lua NotFound.");
    application::shutDown();
    return 1;
  }
  while (application::pumpMessages()) {
    application::runFrame();
    // A replay of the command line ends the program when it has played.
    if (replayPath && replay_session::lastReport().ran) engine::app::requestQuit();
  }
  application::shutDown();
  replay_session::setRecordSink({});
  if (replayPath) {
    const replay_session::Report& r = replay_session::lastReport();
    std::printf("recorded: score %lld stage %d hits %d\nreached:  score %lld stage %d hits %d\n%s\n",
                static_cast<long long>(r.recorded.score), r.recorded.stage, r.recorded.hitCount,
                static_cast<long long>(r.reached.score), r.reached.stage, r.reached.hitCount,
                r.stopped ? "ended early" : r.firstDifference.empty() ? "match" : ("desync: " + r.firstDifference).c_str());
  }
  return fatalBoxShown ? 1 : 0;
}
