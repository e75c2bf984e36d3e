/*
 * Creates the short-lived visual actors and ages, moves and draws them. A preset takes its random
 * numbers first, then has spawn make the effect from the running field's pool and append it to a
 * list, and last sets lifetime, opacity and motion. From then on update counts the life down and
 * returns true when the effect is finished, while draw turns the same state into a camera-facing
 * sprite. Every preset can return null, with no field or when the pool gives nothing.
 */
#include "actors/effect.h"

#include "actors/actor_steps.h"
#include "actors/play_field.h"
#include "actors/sprite_frame.h"
#include "app/resource_bank.h"
#include "base/random.h"
#include "engine/sprite3d.h"

namespace {

constexpr float kGrowth = 0.14f;
// 65,536 units make a full turn, so 90 degrees become 16,384.
constexpr float kDegreesToTurnUnits = 182.04445f;
constexpr int kExplosionFrame = 34;
constexpr int kSmokeFirstFrame = 26;
constexpr int kTrailFrame = 107;
constexpr int kFlameFrame = 108;

// An index outside the table gives null; the effect made from it still ages, but draw skips it.
SpriteFrame* characterFrame(int index) {
  if (index < 0 || index >= ResourceBank::kCharacterFrames) return nullptr;
  return resourceBank().characterFrames[static_cast<std::size_t>(index)];
}

double draw() { return game_random::random().draw(); }

// trunc(Random x n): n only when Random gives exactly 1.0.
int pick(double r, int n) { return static_cast<int>(r * n); }

Effect* spawn(bool debris, int frameIndex, const glm::vec3& position) {
  PlayField* field = playField();
  if (!field) return nullptr;
  Effect* effect = field->effectPool.create<Effect>(characterFrame(frameIndex), position);
  if (!effect) return nullptr;
  (debris ? field->debrisEffects : field->explosionEffects).push_back(effect);
  return effect;
}

bool outsideField(const glm::vec3& p) {
  // Written as "not inside" so that a position that is not a number leaves the field too.
  return !(p.z >= 0.0f && p.z <= 200.0f && p.x >= -200.0f && p.x <= 200.0f);
}

}  // namespace

// Starting from the delay keeps the first frame on show: with a delay of 3, three updates count
// down and the fourth switches.
Effect::Effect(SpriteFrame* f, const glm::vec3& p) : Actor(f, p) {
  if (frame) effectFrameTimer = frame->delay;
}

bool Effect::update() {
  angle += spin;
  if (scrolls) {
    const PlayState& play = resourceBank().play;
    // The depth speed equals that of GroundObject::update, the sideways speed is a third of it.
    position.z -= play.bgSpeed;
    position.x += play.bgXSpeed / 3.0f;
  }
  if (growMode == kGrowing) {
    scaleX += kGrowth;
    scaleY += kGrowth;
  }
  if (lifeFrames == 0) return true;
  lifeFrames -= 1;
  advanceFrame(*this, effectFrameTimer, FrameRule::SwitchFirst);
  if (outsideField(position)) return true;
  return Actor::update();
}

void Effect::draw() {
  // The frame's width and height are divisors below, so zero must not get past here.
  if (!frame || frame->w <= 0 || frame->h <= 0) return;
  // Converts the anchor from frame pixels to world units, then scales it so that it grows with the
  // sprite: 32 units over 16 pixels, anchor 4 and scale 2 shift the centre by 16.
  const glm::vec3 centre(position.x + (frame->worldW / frame->w) * frame->anchorX * scaleX,
                         position.y + (frame->worldH / frame->h) * frame->anchorY * scaleY, position.z);
  // Opacity fills the top byte and white leaves the texture's colours alone: alpha 128 gives
  // 0x80FFFFFF.
  const engine::Argb colour = (static_cast<engine::Argb>(alpha) << 24) | 0xFFFFFFu;
  engine::sprite3d::queueFacing(frame->batch, centre, frame->worldW * scaleX, frame->worldH * scaleY,
                                engine::Rect{frame->u, frame->v, frame->w, frame->h}, colour,
                                truncateToTurnUnits(angle * kDegreesToTurnUnits));
}

Effect* spawnExplosion(const glm::vec3& position, float scale, bool scrolls, const glm::vec3& velocity) {
  Effect* e = spawn(false, kExplosionFrame, position);
  if (!e) return nullptr;
  e->lifeFrames = 48;
  e->scaleX = e->scaleY = scale;
  e->scrolls = scrolls;
  e->velocity = velocity;
  return e;
}

Effect* spawnEnemyExplosion(const glm::vec3& position, const glm::vec3& velocity) {
  return spawnExplosion(position, 1.0f, true, velocity);
}

Effect* spawnDebris(const glm::vec3& position) {
  const int frame = kSmokeFirstFrame + pick(draw(), 4);
  // Separate statements fix the order of the draws, which C++ leaves open between function
  // arguments. They also come before spawn, so the random sequence advances equally when no effect
  // is made.
  const double z = draw();
  const double y = draw();
  const double x = draw();
  Effect* e = spawn(true, frame, position);
  if (!e) return nullptr;
  e->lifeFrames = 48;
  e->growMode = 1;
  e->spin = 2.0f;
  e->alpha = 128;
  e->velocity = glm::vec3(static_cast<float>(x - 0.5), static_cast<float>(y - 0.5), static_cast<float>(z));
  return e;
}

Effect* spawnSeekingSmoke(const glm::vec3& position) {
  const int frame = kSmokeFirstFrame + pick(draw(), 5);
  const double spin = draw();
  const double angle = draw();
  Effect* e = spawn(true, frame, position);
  if (!e) return nullptr;
  e->lifeFrames = 32;
  e->spin = static_cast<float>(spin * 3.0 - 1.5);
  e->angle = static_cast<float>(angle * 360.0);
  e->alpha = 32;
  e->velocity = glm::vec3(0.0f, 0.0f, 0.5f);
  return e;
}

Effect* spawnShotTrail(const glm::vec3& position) {
  Effect* e = spawn(true, kTrailFrame, position);
  if (!e) return nullptr;
  e->lifeFrames = 32;
  e->growMode = Effect::kGrowing;
  e->alpha = 40;
  e->scrolls = false;
  e->velocity = glm::vec3(0.0f, 0.0f, 0.5f);
  return e;
}

Effect* spawnMissilePuff(const glm::vec3& position) {
  const double spin = draw();
  const int frame = kSmokeFirstFrame + pick(draw(), 5);
  const double angle = draw();
  Effect* e = spawn(true, frame, position);
  if (!e) return nullptr;
  // Too long to matter in practice: the puff keeps scrolling on, so a positive bgSpeed carries it
  // below z 0, where outsideField ends it.
  e->lifeFrames = 65536;
  e->spin = static_cast<float>(spin * 3.0 - 1.5);
  e->angle = static_cast<float>(angle * 360.0);
  e->alpha = 96;
  return e;
}

Effect* spawnMissileFlame(const glm::vec3& position) {
  Effect* e = spawn(true, kFlameFrame, position);
  if (!e) return nullptr;
  e->lifeFrames = 64;
  e->growMode = 4;
  e->alpha = 128;
  return e;
}
