/*
 * Registers itself in the task list for as long as it lives, draws its two lines of text, and on
 * its 300th update queues the staff credits and ends.
 */
#include "game/mission_complete_task.h"

#include <memory>

#include "app/bitmap_font.h"
#include "app/resource_bank.h"
#include "app/task_list.h"

MissionCompleteTask::MissionCompleteTask() {
  // No extend after the ending.
  resourceBank().play.extendsLeft = 0;
  taskList().missionComplete = this;
}

MissionCompleteTask::~MissionCompleteTask() {
  // If another task has taken the pointer since, it is left alone.
  if (taskList().missionComplete == this) taskList().missionComplete = nullptr;
}

bool MissionCompleteTask::update() {
  if (++frameCount_ >= kFrames) {
    appendTask(AppendedTask::StaffCredits);
    return true;
  }
  return false;
}

void MissionCompleteTask::draw() {
  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  drawTextScaledCentred(font, "MISSION", 160, 104, 2.0f, 0xFFFFE080u);
  drawTextScaledCentred(font, "COMPLETE", 160, 120, 2.0f, 0xFFFFE080u);
  font.closeBatch();
}
