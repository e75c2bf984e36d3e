/*
 * Sets the shared staffCredits pointer while the credits task lives, and clears it only if it is
 * still its own.
 */
#include "game/play_stand_ins.h"

#include "app/task_list.h"

StaffCreditsTask::StaffCreditsTask() { taskList().staffCredits = this; }

StaffCreditsTask::~StaffCreditsTask() {
  if (taskList().staffCredits == this) taskList().staffCredits = nullptr;
}
