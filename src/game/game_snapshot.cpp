/*
 * Copies the running game's fields by value, so the result stays valid after that game ends.
 * Without a game the result is nullopt; without a craft only its player part is empty.
 */
#include "game/game_snapshot.h"

#include "actors/player_craft.h"
#include "game/game_task.h"

std::optional<GameSnapshot> snapshotRunningGame() {
  const GameTask* game = runningGame();
  if (!game) return std::nullopt;
  GameSnapshot s;
  s.frameCounter = game->frameCounter;
  s.waitFrames = game->waitFrames;
  s.stageStarted = game->stageStarted;
  s.gameOverTimer = game->gameOverTimer;
  s.respawnTimer = game->respawnTimer;
  s.mapRow = game->mapRow;
  s.scrollAccumulator = game->scrollAccumulator;
  s.bgHit = game->bgHit;
  s.whiteOut = game->whiteOut;
  s.character = game->character;
  if (const PlayerCraft* p = game->player) {
    // The initialisers follow Player's declaration order, with hit filling dead.
    s.player = GameSnapshot::Player{p->id,       p->position.x,      p->position.y, p->position.z, p->hit,
                                    p->scripted, p->invulnerableTimer, p->entryTimer, p->deathTimer};
  }
  const auto count = [](const GameTask::ActorList& list) { return static_cast<int>(list.size()); };
  // The order must match Counts' members; all are int, so a swap would still compile.
  s.counts = {count(game->groundObjects), count(game->playerShots), count(game->playerMissiles),
              count(game->enemyShots),    count(game->enemies),     count(game->debrisEffects),
              count(game->explosionEffects)};
  return s;
}
