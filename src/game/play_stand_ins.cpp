#include "game/play_stand_ins.h"

#include "app/resource_bank.h"

ResultsTask::ResultsTask() {
  overlay = true;
  PlayState& play = resourceBank().play;
  hits = play.hitCount;
  play.hitCount = 0;
}
