#pragma once
// A plain copy of the running game's state, for the harness's dumps and for tests: nobody
// outside the game reads its internals.
#include <optional>

struct GameSnapshot {
  int frameCounter = 0, waitFrames = 0;
  bool stageStarted = false;
  int gameOverTimer = 0, respawnTimer = 0, mapRow = 0;
  float scrollAccumulator = 0;
  bool bgHit = false;
  int whiteOut = 0, character = 0;
  struct Player {
    int id = 0;
    float x = 0, y = 0, z = 0;
    bool dead = false, scripted = false;
    int invulnerableTimer = 0, entryTimer = 0, deathTimer = 0;
  };
  std::optional<Player> player;
  struct Counts {
    int groundObjects = 0, playerShots = 0, playerMissiles = 0, enemyShots = 0, enemies = 0, debrisEffects = 0,
        explosionEffects = 0;
  } counts;
};

// The running game's state, or nothing when no game runs.
std::optional<GameSnapshot> snapshotRunningGame();
