/*
 * Scrolls ground sprites with the background and tests solid ones against other actors, first by
 * height and then by distance in the horizontal plane.
 */
#include "actors/ground_object.h"

#include <cmath>

#include "actors/sprite_frame.h"
#include "app/resource_bank.h"

namespace {
constexpr float kBandHalfWidth = 128.0f;
constexpr float kBandWidth = 256.0f;
constexpr float kRemovalDepth = -20.0f;
}  // namespace

GroundObject::GroundObject(SpriteFrame* frame, const glm::vec3& position) : Actor(frame, position) {
  if (frame) frameTimer = frame->delay;
}

bool GroundObject::update() {
  const PlayState& play = resourceBank().play;
  position.z -= play.bgSpeed;
  position.x += play.bgXSpeed;
  // Wrapping looks only at the side the scroll moves towards: at speed 2, an object at 127 reaches
  // 129 and reappears at -127.
  if (play.bgXSpeed > 0 && position.x > kBandHalfWidth) position.x -= kBandWidth;
  if (play.bgXSpeed < 0 && position.x < -kBandHalfWidth) position.x += kBandWidth;
  return position.z < kRemovalDepth;
}

bool hitsGround(const Actor& ground, const Actor& other, float factor) {
  const SpriteFrame* g = ground.frame;
  const SpriteFrame* o = other.frame;
  // Bit 0 of the frame's kind marks a solid object; without it nothing touches.
  if (!g || !o || (g->kind & 1) == 0) return false;
  // The anchor shifts both edges upwards: height 32, anchor 4, scale 0.5 and y 10 span 4 to 20.
  const float gBottom = ground.position.y - (g->h / 2 - g->anchorY) * g->scale * ground.scaleY;
  const float gTop = ground.position.y + (g->h / 2 + g->anchorY) * g->scale * ground.scaleY;
  const float oBottom = other.position.y - (o->h / 2 - o->anchorY) * o->scale * other.scaleY;
  const float oTop = other.position.y + (o->h / 2 + o->anchorY) * o->scale * other.scaleY;
  if (gBottom > oTop || gTop < oBottom) return false;
  const float dx = ground.position.x - other.position.x;
  const float dz = ground.position.z - other.position.z;
  // The factor scales both widths here, whereas spheresTouch applies it to the first actor alone.
  return std::sqrt(dx * dx + dz * dz) < (o->worldW * other.scaleX + g->worldW * ground.scaleX) * factor * 0.5f;
}
