/*
 * Sets up one engine instance per process on a temporary data root and steps it a frame at a time.
 * startOnce must come before writeFile, since it sets the root that writeFile resolves paths
 * against. After that, frame runs updates and then drawing on the shared task list.
 */
#include "support/script_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/scene.h"
#include "input/input_manager.h"

namespace fuzzgame {
namespace {
std::filesystem::path root;
}  // namespace

void writeFile(const std::string& relative, const std::string& bytes) {
  const auto path = root / relative;
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be read on return. Existing content is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

bool startOnce(const char* name, const std::string& mainScript) {
  // The static initialiser runs once, so a failed start is remembered too, and later calls ignore
  // their arguments.
  static bool started = [&] {
    root = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    // Ground objects every seventh cell, so that the ground walk has work too.
    std::string map(8960, '\0');
    // Only even offsets are written; odd bytes stay 0. For example, i = 196 is cell 98, a multiple
    // of seven, and gets 98 % 27 = 17.
    for (int i = 0; i < 8960; i += 2) map[i] = static_cast<char>(i % 7 == 0 ? (i / 2) % 27 : 0xFF);
    for (int n = 1; n <= 18; ++n) {
      char file[32];
      std::snprintf(file, sizeof file, "map/st%02d.map", n);
      writeFile(file, map);
    }
    writeFile("map/st01b.map", map);
    if (!mainScript.empty()) writeFile("s/qx.lua", mainScript);
    engine::setLogObserver([](const std::string&) {});
    engine::setMessageBoxObserver([](const std::string&, const std::string&) {});
    engine::AppSettings settings;
    settings.video = engine::VideoBackend::Null;
    settings.audio = engine::AudioBackend::Manual;
    settings.windowed = true;
    settings.deterministicWorkers = true;
    settings.dataRoot = root.string() + "/";
    if (!engine::app::start(settings)) return false;
    resourceBank();
    return true;
  }();
  return started;
}

void frame() {
  soundBank().clearPlayedFlags();
  inputManager().update();
  taskList().updatePass();
  if (engine::scene::begin()) {
    taskList().drawPass();
    engine::scene::end();
  }
}

}  // namespace fuzzgame
