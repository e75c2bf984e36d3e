/*
 * Flies the player's craft frame by frame: update() animates it, then runs the destruction, a
 * script or the player's controls, and a craft not hit ends with pose, score and cooldown. In
 * flight planePos counts height from the middle of the flying rectangle, while position.y is
 * raised by kMiddleLine for the world, so the order of the conversions matters. lockOnTest()
 * compares enemies with the cursor left by aim() and marks a lock, which launchMissiles() later
 * spends. Scroll speed, score and missile stock live in the resource bank's play state.
 */
#include "actors/player_craft.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "actors/actor_steps.h"
#include "actors/effect.h"
#include "actors/enemy.h"
#include "actors/missile.h"
#include "actors/play_field.h"
#include "actors/sprite_frame.h"
#include "actors/vulcan_shot.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "base/trace.h"
#include "engine/camera.h"
#include "engine/sprite.h"
#include "input/input_manager.h"

namespace {

constexpr float kStep = 0.15f;        // steering and movement per frame
constexpr float kRectangle = 3.0f;    // half size of the flying rectangle
constexpr float kStickScale = 3.0f / 65536.0f;
constexpr float kBoostStep = 0.4f, kBoostMax = 4.4f, kSlowDown = 0.07f;
constexpr float kVulcanSpeed = 1.8f, kVulcanSpread = 0.4f, kSunekaShotDrop = 0.3f;
constexpr int kVulcanCooldown = 3;
constexpr double kDistancePoints = 137.4;
constexpr float kRollPerUnit = -22.0f * 182.04445f;
constexpr float kLockRadiusSlope = 0.12f;
constexpr float kCursorDepth = 32767.0f;
constexpr engine::Argb kOpaqueWhite = 0xFFFFFFFFu;

constexpr int kFullPower = 1, kVulcanOnly = 2;
constexpr int kSunekaCharacter = 1;

enum Sound { kVulcanSound = 0, kMissileSound = 1, kBomb1Sound = 3, kBomb2Sound = 4, kLockSound = 5 };

SpriteFrame* characterFrame(int index) {
  if (index < 0 || index >= ResourceBank::kCharacterFrames) return nullptr;
  return resourceBank().characterFrames[static_cast<std::size_t>(index)];
}

bool held(const InputState& input, int button) { return input.holdCount[static_cast<std::size_t>(button)] > 0; }

// score + points in signed 32-bit arithmetic (wrapping, as the score always has).
int addPoints(int score, int points) {
  // Unsigned addition wraps by definition, where signed overflow would be undefined: 2147483647 +
  // 10 gives -2147483639.
  return static_cast<int>(static_cast<unsigned>(score) + static_cast<unsigned>(points));
}

// The score of one frame's flight: the largest multiple of 10 not above trunc(speed x 137.4).
int distancePoints(float bgSpeed) {
  // A speed of 1.0 gives 137.4, cut to 137 and then to 130 points.
  const double raw = std::trunc(static_cast<double>(bgSpeed) * kDistancePoints);
  // Written as a negated range test so that NaN also yields 0; casting such a value to int would
  // be undefined.
  if (!(raw > -2147483648.0 && raw < 2147483648.0)) return 0;
  return 10 * (static_cast<int>(raw) / 10);
}

}  // namespace

PlayerCraft::PlayerCraft(int characterIndex, const int (&poses)[5])
    : Actor(characterFrame(0), {kStartX, kStartY, kStartZ}), character(characterIndex) {
  for (int i = 0; i < 5; ++i) poseFrames[i] = poses[i];
  if (frame) frameTimer = frame->delay;
}

// Expects position.y still in rectangle coordinates, so callers run it before adding kMiddleLine.
// The corner (3, 3) aims at (21, 29, 40).
void PlayerCraft::updateAimPoint() {
  aimPoint = glm::vec3(position.x * 7.0f, position.y * 5.0f + kMiddleLine, 40.0f);
}

bool PlayerCraft::update() {
  // 1. This frame's input.
  const InputState input = inputManager().state();
  // 2.
  advanceFrame(*this, frameTimer, FrameRule::SwitchFirst);
  // 3.
  if (hit) return destructionStep();
  if (scripted) {
    // 4. The script moves the craft in the rectangle's coordinates.
    position.y -= kMiddleLine;
    runActorScript(*this);
    position += velocity;
    updateAimPoint();
    // Keeps planePos current under the script, both for the camera roll below and for
    // releaseControl().
    planePos = glm::vec2(position.x, position.y);
    position.y += kMiddleLine;
    afterCameraStep();
  } else {
    // 5-9.
    steer(input);
    move();
    // Counts down only under player control, so a scripted stretch uses up none of the
    // invulnerable frames.
    if (invulnerableTimer > 0) invulnerableTimer -= 1;
    controlSpeed(input);
    fireWeapons(input);
  }
  // 10-12.
  choosePose();
  scoreDistance();
  // Runs after fireWeapons(), so the 3 set there is already 2 when the frame ends and a held
  // trigger fires every third frame.
  if (vulcanCooldown > 0) vulcanCooldown -= 1;
  return false;
}

void PlayerCraft::steer(const InputState& input) {
  const Settings& settings = resourceBank().settings;
  const float s = settings.upDownReverse ? -1.0f : 1.0f;
  // The stick names an absolute target, so centring it recalls the craft to the middle; the
  // buttons below push the target along and leave it where it is when released.
  if (settings.analogMove) {
    moveTarget.x = static_cast<float>(input.stickX) * kStickScale;
    moveTarget.y = s * static_cast<float>(input.stickY) * kStickScale;
    return;
  }
  if (held(input, kButtonRight)) moveTarget.x += kStep;
  if (held(input, kButtonDown)) moveTarget.y += s * kStep;
  if (held(input, kButtonLeft)) moveTarget.x -= kStep;
  if (held(input, kButtonUp)) moveTarget.y -= s * kStep;
  moveTarget.x = std::fmin(std::fmax(moveTarget.x, -kRectangle), kRectangle);
  moveTarget.y = std::fmin(std::fmax(moveTarget.y, -kRectangle), kRectangle);
}

void PlayerCraft::move() {
  const glm::vec2 d = moveTarget - planePos;
  const float length = glm::length(d);
  // Landing exactly on a near target stops the craft from jittering around it and keeps a zero
  // length out of the division below.
  if (length < kStep) {
    planePos = moveTarget;
  } else {
    planePos += d / length * kStep;
  }
  position.x = planePos.x;
  position.y = planePos.y;
  updateAimPoint();
  position.y += kMiddleLine;
}

void PlayerCraft::controlSpeed(const InputState& input) {
  PlayState& play = resourceBank().play;
  if (entryTimer > 0) {
    // Climbs from 0.25 at timer 30 to 0.975 at timer 1; the next frame without boost then sets
    // 1.0.
    play.bgSpeed = static_cast<float>(40 - entryTimer) * 0.025f;
    entryTimer -= 1;
    return;
  }
  if (held(input, kButtonBoost) && play.boostEnabled != 0.0f) {
    play.bgSpeed += kBoostStep;
  } else if (play.bgSpeed <= 1.0f) {
    // Also catches the undershoot of the slowdown below: 1.05 drops to 0.98, then returns to 1.0.
    play.bgSpeed = 1.0f;
  } else {
    play.bgSpeed -= kSlowDown;
  }
  if (play.bgSpeed > kBoostMax) play.bgSpeed = kBoostMax;
}

void PlayerCraft::fireWeapons(const InputState& input) {
  PlayField* field = playField();
  if (held(input, kButtonVulcan) && vulcanCooldown == 0 && field) {
    // Both barrels share this one direction, so their shots fly parallel instead of meeting at the
    // aim point.
    const glm::vec3 dir = normalisedOrZero(aimPoint - position) * kVulcanSpeed;
    const float y = character == kSunekaCharacter ? position.y - kSunekaShotDrop : position.y;
    for (const float dx : {-kVulcanSpread, kVulcanSpread}) {
      if (VulcanShot* shot = field->shotPool.create<VulcanShot>()) {
        shot->position = glm::vec3(position.x + dx, y, position.z);
        shot->velocity = dir;
        field->playerShots.push_back(shot);
      }
    }
    vulcanCooldown = kVulcanCooldown;
    soundBank().playSound(kVulcanSound);
  }
  const PlayState& play = resourceBank().play;
  // A count of exactly 1 launches on the first frame of a press only; full power still needs a
  // missile in stock.
  if (input.holdCount[kButtonMissile] == 1 && play.missiles > 0 && resourceBank().gameMode != kVulcanOnly)
    launchMissiles();
}

void PlayerCraft::launchMissiles() {
  PlayState& play = resourceBank().play;
  const bool fullPower = resourceBank().gameMode == kFullPower;
  PlayField* field = playField();
  if (!field) return;
  if (character != kSunekaCharacter) {
    if (!fullPower) play.missiles -= 1;
    soundBank().playSound(kMissileSound);
    // The enemy locked longest; the first in list order wins a tie.
    Enemy* best = nullptr;
    for (Actor* a : field->enemies) {
      auto* e = dynamic_cast<Enemy*>(a);
      if (e && e->lock > 0 && (!best || e->lock > best->lock)) best = e;
    }
    // The missile is already paid for here, lock or no lock. Setting incoming keeps lockOnTest()
    // from choosing the same enemy again.
    if (best) {
      launchPlayerMissile(position, best->id, Missile::kPlayerFrame);
      best->incoming = true;
      best->lock = 0;
    } else {
      launchPlayerMissile(position, Missile::kNoTarget, Missile::kPlayerFrame);
    }
    return;
  }
  // This character sends one missile to each locked enemy, in list order, while stock lasts: with
  // 2 missiles and 3 locks the third enemy keeps its lock. Without a lock nothing is spent or
  // heard.
  bool launched = false;
  for (Actor* a : field->enemies) {
    if (play.missiles <= 0) break;
    auto* e = dynamic_cast<Enemy*>(a);
    if (!e || e->lock <= 0) continue;
    launchPlayerMissile(position, e->id, Missile::kSunekaFrame);
    e->incoming = true;
    e->lock = 0;
    if (!fullPower) play.missiles -= 1;
    launched = true;
  }
  if (launched) soundBank().playSound(kMissileSound);
}

void PlayerCraft::choosePose() {
  int chosen = poseFrames[2];
  if (position.x < -2.3f) {
    chosen = poseFrames[0];
  } else if (position.x < -1.4f) {
    chosen = poseFrames[1];
  } else if (position.x > 2.3f) {
    chosen = poseFrames[4];
  } else if (position.x > 1.4f) {
    chosen = poseFrames[3];
  }
  // Restarts the animation only on a change, or it would never get past its first frame.
  // currentPose holds a character frame index, not a position in poseFrames.
  if (chosen != currentPose) {
    frame = characterFrame(chosen);
    frameTimer = frame ? frame->delay : 0;
  }
  currentPose = chosen;
}

void PlayerCraft::scoreDistance() {
  // controlSpeed() has already lowered the timer, so the last entry frame scores: speed 0.975
  // gives 130 points.
  if (entryTimer != 0) return;
  PlayState& play = resourceBank().play;
  play.score = addPoints(play.score, distancePoints(play.bgSpeed));
}

bool PlayerCraft::destructionStep() {
  PlayState& play = resourceBank().play;
  // The rest of the step tests this copy, so the jump of deathTimer at the crash takes effect next
  // frame.
  const int d = deathTimer;
  if (d == 0) {
    trace::emit("craft", "down");
    spawnExplosion(position, 0.5f, false, glm::vec3(0.0f));
    soundBank().playSound(kBomb1Sound);
  }
  if (d < 92) play.bgSpeed = play.bgSpeed > 0.7f ? play.bgSpeed - kSlowDown : 0.7f;
  if (d == 92) {
    spawnExplosion(position, 0.8f, false, glm::vec3(0.0f, 0.8f, 0.0f));
    velocity = glm::vec3(0.0f, -0.25f, 0.04f);
    soundBank().playSound(kBomb1Sound);
  }
  if (d > 92 && d < kCrashed) {
    // Towards the middle without passing it; the crash once near the ground.
    if (position.x > 0.0f) {
      position.x = std::fmax(position.x - 0.2f, 0.0f);
    } else if (position.x < 0.0f) {
      position.x = std::fmin(position.x + 0.2f, 0.0f);
    }
    if (position.y < 2.0f) {
      // The increment at the end still follows, so the crash phase starts at kCrashed + 2 and ends
      // on its 60th step, at kCrashed + 61.
      deathTimer = kCrashed + 1;
      velocity = glm::vec3(0.0f, 0.0f, 0.53f);
    }
  }
  if (d > kCrashed) {
    if (d % 5 == 0) {
      spawnExplosion(position, 1.2f, true, glm::vec3(0.0f));
      soundBank().playSound(kBomb2Sound);
    }
    if (d > kCrashed + 60) {
      play.bgSpeed = 0.0f;
      if (PlayField* field = playField()) field->respawnTimer = kRespawnDelay;
      return true;
    }
  }
  if (d <= kCrashed && d % 3 == 0) spawnExplosion(position, 0.3f, true, glm::vec3(0.0f));
  deathTimer += 1;
  planePos = glm::vec2(position.x, position.y);
  position += velocity;
  return false;
}

void PlayerCraft::afterCameraStep() {
  engine::camera::setRoll(resourceBank().play.cameraHandle, truncateToTurnUnits(planePos.x * kRollPerUnit));
}

void PlayerCraft::draw() {
  if (deathTimer < kCrashed) Actor::draw();
  if (hit) return;
  const PlayField* field = playField();
  if (!field) return;
  // Subtracting 16 centres the 32 x 32 cursor picture on its point.
  engine::sprite::queue(field->hudSprite, {cursor.x - 16.0f, cursor.y - 16.0f, 32, 32}, kCursorDepth,
                        {72, 24, 32, 32}, kOpaqueWhite);
}

void PlayerCraft::aim() { cursor = glm::vec3(projectToScreen(aimPoint), 0.0f); }

bool PlayerCraft::lockOnTest(Enemy& enemy) {
  if (scripted || enemy.lock > 0 || enemy.incoming) return false;
  const float d = glm::distance(glm::vec2(enemy.screenPos), glm::vec2(cursor));
  // The radius shrinks with distance: 20.2 at z = 40, 13 at z = 100, and nothing locks beyond
  // about z = 208.
  if (d < (200.0f - enemy.position.z) * kLockRadiusSlope + 1.0f) {
    enemy.lock = 1;
    soundBank().playSound(kLockSound);
    return true;
  }
  return false;
}

void PlayerCraft::takeControl(const char* name, lua_State* gameState) {
  setScript(name, gameState);
  std::memset(vars, 0, sizeof vars);
  scripted = true;
}

void PlayerCraft::releaseControl() {
  setScript(nullptr, scriptContext);
  scripted = false;
  // Without this, button steering would resume from the target held before the script and pull the
  // craft back there.
  moveTarget = planePos;
  entryTimer = 0;
}
