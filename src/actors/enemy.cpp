/*
 * Creates enemies in the running field and steps them once a frame until they die or leave its
 * bounds. createEnemy fills in the state and the face before it announces the enemy to the event
 * log; update then runs the script or the default shot, animates, scrolls and moves. The screen
 * position that update stores is what draw uses to place the lock and incoming markers. Shots go
 * out through the missile launchers, and only while the craft is present and not hit.
 */
#include "actors/enemy.h"

#include <algorithm>
#include <string>

#include "actors/actor_steps.h"
#include "actors/missile.h"
#include "actors/play_field.h"
#include "actors/player_craft.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "base/random.h"
#include "base/trace.h"
#include "engine/sprite.h"

namespace {

constexpr float kScrollShare = 0.4761905f;  // bgSpeed / 2.1
constexpr int kFireSound = 2;
constexpr int kWarningSound = 8;
constexpr float kMarkerDepth = 32767.0f;
constexpr engine::Argb kOpaqueWhite = 0xFFFFFFFFu;

struct FaceRow {
  int face, frame;
};
constexpr FaceRow kFaces[] = {
    {0, 10},  {1, 14},  {2, 18},  {3, 22},  {5, 80},  {6, 84},  {7, 88},  {10, 50}, {11, 52},
    {12, 54}, {13, 55}, {14, 56}, {20, 60}, {21, 62}, {22, 64}, {23, 65}, {24, 66}, {30, 70},
    {31, 72}, {32, 74}, {33, 75}, {34, 76}, {40, 92}, {41, 93}, {42, 94}, {43, 95}, {44, 96},
    {50, 97}, {51, 99}, {60, 105}, {61, 106},
};

// Removal bounds, written as "not inside" so that a position that is not a number leaves.
bool outsideField(const glm::vec3& p) { return !(p.z >= 0.0f && p.z <= 210.0f && p.y >= -20.0f && p.y <= 200.0f); }

bool craftCanBeShot(const PlayField* field) { return field && field->player && !field->player->hit; }

}  // namespace

// Faces missing from the table, such as 4, 8 and 9, give -1, which setFace takes as "keep the
// frame".
int faceFrameIndex(int face) {
  for (const FaceRow& row : kFaces)
    if (row.face == face) return row.frame;
  return -1;
}

Enemy::Enemy() { kind = kEnemyKind; }

// The event log follows each enemy from creation to removal, so that the harness's readers
// (the stage report) can count kills and time bosses without the script.
Enemy::~Enemy() {
  // "killed" needs both the dead flag and no life left; an enemy that drifts out or is cleared
  // away with life remaining is logged as "gone".
  if (announced && trace::enabled()) {
    trace::emit("enemy-", std::to_string(id) + (dead && life <= 0.0f ? " killed" : " gone"));
  }
}

void Enemy::setFace() {
  const auto& frames = resourceBank().characterFrames;
  int index = -1;
  if (face < 0) {
    // -n selects entry n directly; beyond the table there is no entry.
    if (face > -ResourceBank::kCharacterFrames) index = -face;
  } else {
    index = faceFrameIndex(face);
  }
  if (index >= 0) frame = frames[static_cast<std::size_t>(index)];
  enemyFrameTimer = frame ? frame->delay : 0;
  if (announced && trace::enabled()) trace::emit("face", std::to_string(id) + " " + std::to_string(face));
}

void Enemy::fireSeeking() {
  PlayField* field = playField();
  if (!craftCanBeShot(field)) return;
  launchSeekingMissile(position, field->player->id);
  soundBank().playSound(kFireSound);
}

void Enemy::fireAimed(const glm::vec3& point, float speed) {
  PlayField* field = playField();
  if (!craftCanBeShot(field)) return;
  // Gives 0, 1 or 2, and 3 only when the draw is exactly 1.0.
  const int r = static_cast<int>(game_random::random().draw() * 3.0);
  // An offset of (3, 0, -4) at speed 2 gives the velocity (1.2, 0, -1.6); a point equal to the
  // position gives a shot with no velocity.
  launchPlainShot(position, normalisedOrZero(point - position) * speed, Missile::kFirstShotFrame + r);
  soundBank().playSound(kFireSound);
}

void Enemy::lockOn() {
  warning = true;
  soundBank().playSound(kWarningSound);
}

bool Enemy::update() {
  if (life <= 0.0f || dead) return true;
  if (behaviour != 0) {
    runActorScript(*this);
  } else if (age == kDefaultFireAge) {
    fireSeeking();
  }
  advanceFrame(*this, enemyFrameTimer, FrameRule::CountFirst);
  // Zero means not locked. A lock set to 1 climbs to 50 and the update after that returns it to
  // zero.
  if (lock > 0) {
    lock += 1;
    if (lock > kLockFrames) lock = 0;
  }
  // A bgSpeed of 2.1 moves the enemy 1 unit nearer.
  position.z -= resourceBank().play.bgSpeed * kScrollShare;
  // Taken after the scroll but before the velocity is added, so the markers use the position
  // between the two.
  const glm::vec2 screen = projectToScreen(position);
  screenPos = glm::vec3(screen, 0.0f);
  position += velocity;
  age += 1;
  // The dead flag is read again because destroyList only sets it, instead of freeing the enemy,
  // when the list is being walked.
  return dead || outsideField(position);
}

void Enemy::draw() {
  Actor::draw();
  const PlayField* field = playField();
  if (!field) return;
  const float x = screenPos.x - 8.0f, y = screenPos.y - 8.0f;
  // An incoming missile's marker takes the place of the lock marker.
  if (incoming) {
    engine::sprite::queue(field->hudSprite, {x, y, 16, 16}, kMarkerDepth, {72, 0, 16, 16}, kOpaqueWhite);
  } else if (lock > 0) {
    // Four images in a two by two grid, each held for four counts until the last one stays: lock 9
    // gives image 2, at x 8 and y 24.
    const int a = std::min(lock / 4, 3);
    const engine::Rect src{8.0f + 32.0f * static_cast<float>(a % 2), 24.0f * static_cast<float>(a / 2), 32, 24};
    engine::sprite::queue(field->hudSprite, {x, y, 32, 24}, kMarkerDepth, src, kOpaqueWhite);
  }
}

Enemy* createEnemy(int face, int behaviour, const glm::vec3& p) {
  PlayField* field = playField();
  if (!field) return nullptr;
  Enemy* enemy = field->enemyPool.create<Enemy>();
  if (!enemy) return nullptr;
  enemy->behaviour = behaviour;
  enemy->face = face;
  enemy->position = glm::vec3(p.x, p.y + Enemy::kScriptBaseY, p.z);
  enemy->setFace();
  enemy->life = 1.0f;
  enemy->scoreValue = Enemy::kScoreValue;
  field->enemies.push_back(enemy);
  if (trace::enabled()) trace::emit("enemy+", std::to_string(enemy->id) + " " + std::to_string(face));
  // Set last, so the face chosen above is logged only as part of the creation event and no face or
  // removal event can precede it.
  enemy->announced = true;
  return enemy;
}
