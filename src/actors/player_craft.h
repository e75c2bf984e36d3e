#pragma once
// The craft the player flies: it moves inside a small rectangle in front of the camera,
// aims with a cursor far ahead, fires the twin vulcan and homing missiles at locked-on
// enemies, drives the scroll speed (boost) and the distance score, and plays its own
// destruction sequence once hit. A script can take it over (TakePlayerControl).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "actors/actor.h"

struct Enemy;
struct InputState;

struct PlayerCraft : Actor {
  static constexpr float kStartX = 0.0f, kStartY = 50.0f, kStartZ = 4.0f;
  static constexpr float kMiddleLine = 14.0f;  // world height of the rectangle's y = 0
  static constexpr int kEntryFrames = 30;
  static constexpr int kInvulnerableFrames = 180;
  static constexpr int kCrashed = 10000;  // deathTimer from which the wreck is not drawn
  static constexpr int kRespawnDelay = 40;

  // The game's character and the five pose frames (hard left .. hard right).
  PlayerCraft(int character, const int (&poseFrames)[5]);
  // The 12 steps of a frame, or the destruction sequence once hit; true when it is over.
  bool update() override;
  // The craft (until the crash) and the aiming cursor.
  void draw() override;
  // The aiming cursor on the screen, from the aim point and the camera of the frame's end:
  // the next frame's lock-ons test against it.
  void aim();
  // Rolls the camera with the sideways position; after the camera has followed the craft.
  void afterCameraStep();
  // Locks `enemy` on when the cursor is near it; true when it did.
  bool lockOnTest(Enemy& enemy);
  // Whether collisions can touch the craft: not scripted and no longer invulnerable.
  bool vulnerable() const { return !invincible && !scripted && invulnerableTimer <= 0; }

  // A cheat for testing stages, set by vortelan-headless --invincible: nothing ever hits
  // the craft. The game itself never sets it.
  static inline bool invincible = false;

  // A script function moves the craft from now on (in the GameTask's Lua state).
  void takeControl(const char* name, lua_State* gameState);
  // Back to the player, without a jump and without the entry phase.
  void releaseControl();

  glm::vec2 moveTarget{0.0f};
  glm::vec2 planePos{0.0f};
  glm::vec3 aimPoint{0.0f, 14.0f, 40.0f};
  glm::vec3 cursor{0.0f};
  int deathTimer = 0;
  int entryTimer = kEntryFrames;
  int invulnerableTimer = kInvulnerableFrames;
  int character = 0;
  int currentPose = 2;
  int poseFrames[5] = {0, 2, 4, 6, 8};
  int vulcanCooldown = 0;
  bool scripted = false;
  bool hit = false;  // the craft's dead flag: it was hit and its destruction runs

 private:
  bool destructionStep();
  void steer(const InputState& input);
  void move();
  void controlSpeed(const InputState& input);
  void fireWeapons(const InputState& input);
  void launchMissiles();
  void choosePose();
  void scoreDistance();
  void updateAimPoint();
};
