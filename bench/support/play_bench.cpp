/*
 * Writes a throwaway data root, starts the engine on it without video output, and steps it by
 * hand; makeRoot comes first, then startEngine, and frame only after that returned true.
 */
#include "support/play_bench.h"

#include <fstream>

#include <unistd.h>

#include "app/sound_bank.h"
#include "app/task_list.h"
#include "engine/app.h"
#include "engine/scene.h"
#include "input/input_manager.h"

namespace playbench {
namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

std::filesystem::path makeRoot(const std::string& name, const std::string& mainScript) {
  const auto root = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  // The process id can recur, so leftovers under the same name are cleared first.
  std::filesystem::remove_all(root);
  writeFile(root / "s/qx.lua", mainScript);
  std::string map(8960, '\0');
  // Cells are two bytes and the second stays 0: i = 16 stores 8, i = 18 wraps to 0.
  for (int i = 0; i < 8960; i += 2) map[i] = static_cast<char>((i / 2) % 9);  // frames 0..8
  writeFile(root / "map/st01.map", map);
  writeFile(root / "map/st02.map", map);
  return root;
}

bool startEngine(const std::filesystem::path& root) {
  engine::AppSettings settings;
  settings.video = engine::VideoBackend::Null;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = true;
  settings.deterministicWorkers = true;
  settings.dataRoot = root.string() + "/";
  return engine::app::start(settings);
}

void frame() {
  soundBank().clearPlayedFlags();
  inputManager().update();
  taskList().updatePass();
  // When begin returns false the frame has still updated, but both drawing and end are skipped.
  if (engine::scene::begin()) {
    taskList().drawPass();
    engine::scene::end();
  }
}

}  // namespace playbench
