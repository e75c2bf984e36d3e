// The game: a real window, the data beside the executable. The only arguments are --help
// and --version; anything else is refused before anything starts.
// Exit status 0 after a run; 1 when it could not start (another copy runs on the same
// directory, the devices failed, the data is missing) or ended on a fatal error, each said
// in the log and a message box; 2 for an argument it does not know.
#include <atomic>
#include <cstdio>
#include <string_view>

#include "app/application.h"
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
    "usage: vortelan [--help | --version]\n"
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
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

// Every message box of the game ends it: the run then ends with status 1.
std::atomic<bool> fatalBoxShown{false};

// The main script is the first file every game reads: without it (no pack, a pack that is
// not one, an empty program directory) nothing can be played, and the player is told at
// once instead of after the boot screen.
bool dataPresent() { return static_cast<bool>(engine::file::load("s/qx.lua")); }

}  // namespace

int main(int argc, char** argv) {
  bool help = false, version = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else {
      std::fprintf(stderr, "vortelan: unknown argument '%s' (the game takes only --help and --version)\n", argv[i]);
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
  engine::setMessageBoxObserver([](const std::string&, const std::string&) { fatalBoxShown = true; });
  engine::app::setWindowIcon(vortelan_icon::kRgba, vortelan_icon::kSize, vortelan_icon::kSize);
  engine::AppSettings settings = application::initSettings();
  settings.dataRoot = engine::app::executableDirectory();
  if (!application::startUp(settings)) return 1;
  if (!dataPresent()) {
    engine::messageBox("VORTELAN", "s/qx.lua NotFound.");
    application::shutDown();
    return 1;
  }
  while (application::pumpMessages()) application::runFrame();
  application::shutDown();
  return fatalBoxShown ? 1 : 0;
}
