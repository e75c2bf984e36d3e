#pragma once
// An enemy made by the script call Enemy: drifts towards the camera with the scroll, moves
// with its own velocity, runs its behaviour function every frame (or fires one seeking
// missile at age 60 when it has none), can be locked on and marked by an incoming missile,
// and dies when its life is gone.
#include <glm/vec3.hpp>

#include "actors/actor.h"

struct Enemy : Actor {
  static constexpr int kDefaultFireAge = 60;
  static constexpr int kLockFrames = 50;
  static constexpr int kScoreValue = 10000;
  static constexpr float kDefaultZ = 200.0f;
  static constexpr float kScriptBaseY = 14.0f;  // script heights are measured from here

  Enemy();
  ~Enemy() override;
  bool update() override;
  void draw() override;

  // Applies the face table to `face`: a listed face shows its first frame, a negative face
  // -n shows characterFrames[n], any other keeps the frame it has (which a new enemy does
  // not have: it is then never drawn or sized). The timer restarts from the frame's delay.
  void setFace();
  // One seeking missile from here, while the craft is there and not hit.
  void fireSeeking();
  // One plain shot at `point` with `speed` (frame 101 + trunc(Random x 3)), likewise.
  void fireAimed(const glm::vec3& point, float speed);
  // The script call LockOn: the warning flag and its sound.
  void lockOn();

  int behaviour = 0;  // 0 fires at age 60; anything else runs the script step
  int enemyFrameTimer = 0;
  glm::vec3 screenPos{0.0f};
  int face = 0;
  int lock = 0;  // 1..50 while locked on
  float life = 1.0f;
  int scoreValue = kScoreValue;
  bool incoming = false;
  bool warning = false;
  // Its creation is in the event log: face changes and the removal are logged from then on.
  bool announced = false;
};

// The first frame of a listed face (its characterFrames index), or -1 for a face the table
// does not list.
int faceFrameIndex(int face);

// An enemy in the running play field at (x, y + 14, z) with its face set, appended to the
// enemies list; null when there is no play field.
Enemy* createEnemy(int face, int behaviour, const glm::vec3& scriptPosition);
