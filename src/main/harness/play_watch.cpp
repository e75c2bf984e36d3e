#include "main/harness/play_watch.h"

#include <string>

#include <glm/geometric.hpp>

#include "actors/player_craft.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "base/trace.h"
#include "game/game_task.h"

namespace harness {
namespace {

bool resultsShown() {
  for (const auto& task : taskList().tasks()) {
    if (task && std::string(task->name()) == "ResultsTask") return true;
  }
  return false;
}

}  // namespace

bool PlayWatch::afterFrame(int frame) {
  const GameTask* game = runningGame();
  if (!game) {
    // The game is over: nothing of the stages is left to watch.
    return endAfterStage_ > 0 && sawGame_;
  }
  sawGame_ = true;

  int inFlight = 0;
  std::set<int> live;
  for (const Actor* shot : game->enemyShots) {
    if (!shot || shot->dead) continue;
    ++inFlight;
    live.insert(shot->id);
    if (game->player && !counted_.count(shot->id) &&
        glm::distance(shot->position, game->player->position) < kNearDistance) {
      counted_.insert(shot->id);
      ++near_;
    }
  }
  // Forget the shots that are gone, so that a later shot with the same id counts again.
  for (auto it = counted_.begin(); it != counted_.end();) it = live.count(*it) ? std::next(it) : counted_.erase(it);
  if (inFlight > peak_) peak_ = inFlight;
  if (frame % kReportEvery == 0 && peak_ == 0) near_ = 0;

  if (frame % kReportEvery == 0 && peak_ > 0) {
    trace::emit("shots", std::to_string(peak_) + " " + std::to_string(near_));
    peak_ = 0;
    near_ = 0;
  }
  return endAfterStage_ > 0 && resourceBank().play.stage > endAfterStage_ && !resultsShown();
}

}  // namespace harness
