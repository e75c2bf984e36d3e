/*
 * Sets the overlay flag and takes the task list's current game as owner.
 */
#include "game/game_overlay.h"

#include "app/task_list.h"

GameOverlay::GameOverlay() {
  overlay = true;
  owner = taskList().game;
}
