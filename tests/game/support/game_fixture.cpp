/*
 * Writes the fixture data for a game, appends a GameTask to the global task list and steps that
 * list frame by frame. A test writes its script and maps first, then calls startGame, then frames,
 * and looks at the shared resource bank, the task list or the log in between. SetUp registers
 * small replacements for two screens that the game appends, and TearDown empties the list before
 * the base fixture shuts down.
 */
#include "game/support/game_fixture.h"

#include <cstdio>
#include <memory>

#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "engine/scene.h"
#include "game/game_task.h"
#include "input/input_manager.h"

namespace gametest {
namespace {

// The front end's screens that the game appends, cut down to what the play relies on: the
// notices end at once, and the credits hold the staffCredits pointer for the one update
// they live.
class UnlockNoticeTask : public Task {
 public:
  bool update() override { return true; }
  void draw() override {}
  const char* name() const override { return "UnlockNoticeTask"; }
};

class StaffCreditsTask : public Task {
 public:
  StaffCreditsTask() { taskList().staffCredits = this; }
  ~StaffCreditsTask() override {
    // The pointer is cleared only while it still names this task, so destroying an older one
    // leaves a newer one's registration alone.
    if (taskList().staffCredits == this) taskList().staffCredits = nullptr;
  }
  bool update() override { return true; }
  void draw() override {}
  const char* name() const override { return "StaffCreditsTask"; }
};

}  // namespace

std::string mapBytes(const std::vector<Cell>& cells) {
  std::string bytes(8960, '\0');
  // 8960 bytes are 128 rows of 35 two-byte cells, frame then height. The step of 2 sets the frame
  // bytes to 255 and leaves the heights 0.
  for (int i = 0; i < 8960; i += 2) bytes[i] = static_cast<char>(0xFF);
  for (const Cell& c : cells) {
    // Row 1, cell 17 lands at 70 + 34 = 104, with its height at 105. Nothing checks the range:
    // rows run 0 to 127, cells 0 to 34.
    bytes[70 * c.row + 2 * c.cell] = static_cast<char>(c.frame);
    bytes[70 * c.row + 2 * c.cell + 1] = static_cast<char>(c.height);
  }
  return bytes;
}

void GameFixture::writeGameData(const std::string& mainScript) {
  writeFile("s/qx.lua", mainScript);
  for (int n = 1; n <= 18; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "map/st%02d.map", n);
    writeFile(name, mapBytes());
  }
}

GameTask* GameFixture::startGame(int stage, int character) {
  startEngine();
  resourceBank();
  taskList().append(std::make_unique<GameTask>(stage, character));
  return game();
}

GameTask* GameFixture::game() const { return runningGame(); }

void GameFixture::frames(int n, bool drawing) {
  for (int i = 0; i < n; ++i) {
    // Cleared at the head of each frame, so after frames(n) the flags tell of the last frame only.
    // Input comes next, ahead of the tasks' updates.
    soundBank().clearPlayedFlags();
    inputManager().update();
    taskList().updatePass();
    if (drawing && engine::scene::begin()) {
      taskList().drawPass();
      engine::scene::end();
    }
  }
}

std::vector<std::string> GameFixture::taskNames() const {
  std::vector<std::string> names;
  for (const auto& task : taskList().tasks()) names.push_back(task->name());
  return names;
}

bool GameFixture::logged(const std::string& line) const {
  // The whole line has to match; a part of one does not count.
  for (const auto& l : log_)
    if (l == line) return true;
  return false;
}

void GameFixture::SetUp() {
  DataRootEngine::SetUp();
  registerAppendedTask(AppendedTask::UnlockNotice,
                       []() -> std::unique_ptr<Task> { return std::make_unique<UnlockNoticeTask>(); });
  registerAppendedTask(AppendedTask::StaffCredits,
                       []() -> std::unique_ptr<Task> { return std::make_unique<StaffCreditsTask>(); });
}

void GameFixture::TearDown() {
  taskList().destroyAll();
  DataRootEngine::TearDown();
}

}  // namespace gametest
