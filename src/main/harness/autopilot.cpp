#include "main/harness/autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "input/input_manager.h"

namespace harness {
namespace {

constexpr float kCraftZ = 4.0f;
constexpr float kMiddleLine = 14.0f;
// The collision reach of a shot against the craft is (shot width + craft width) x 0.4;
// the margin keeps the craft clear of near misses as well.
constexpr float kShotReach = 0.4f, kShotMargin = 0.15f;
constexpr float kShotsGone = 2.0f;  // enemy shots are removed nearer than this
// Enemies never ram the craft, but one passing through the plane hides what comes behind it.
constexpr float kBodyWeight = 0.25f;
// Solid ground: the reach of hitsGround, (craft width + object width) x 0.8 / 2.
constexpr float kGroundReach = 0.4f, kGroundMargin = 0.5f, kGroundWeight = 3.0f;
constexpr float kCraftHalfHeight = 0.7f, kHeightMargin = 0.3f;
// A crossing 30 frames away counts half as much as one now: there is time to replan.
constexpr float kUrgencyFrames = 20.0f;
constexpr float kCrowdShare = 0.25f;

// The costs of a candidate point: danger first, then staying near the middle and not
// wandering, against the gain of having an enemy in the sights.
constexpr float kDangerCost = 40.0f, kCentreCost = 0.6f, kMoveCost = 0.3f, kChangeCost = 0.4f;
constexpr float kAttackGain = 2.0f;

// The vulcan: shots leave at 1.8 units a frame towards the aim point (7x, 5y + 14, 40) and
// are gone beyond z = 50; a shot hits within its width x 1.5 plus half the enemy's width.
constexpr float kShotSpeed = 1.8f, kAimDepth = 40.0f, kVulcanRange = 50.0f, kVulcanShotReach = 1.1f * 1.5f;
// Enemies come nearer by bgSpeed / 2.1 a frame on top of their own velocity.
constexpr float kEnemyScrollShare = 1.0f / 2.1f;
// The lock-on radius in screen units at depth z, (200 - z) x 0.12 + 1, and the angle a
// screen unit spans near the middle (60 degrees over 240 units).
constexpr float kLockDepth = 200.0f, kLockSlope = 0.12f, kRadiansPerScreenUnit = 1.0471976f / 240.0f;
constexpr float kVulcanGain = 1.0f, kLockGain = 0.7f;
// Missiles go to locked enemies that are still well ahead.
constexpr float kMissileNear = 12.0f, kMissileFar = 200.0f;

constexpr int kMenuTapEvery = 40;
// Digital steering: the goal moves at most this far ahead of the craft.
constexpr float kLeadLimit = 0.3f, kDeadZone = Autopilot::kCraftStep * 0.5f;

float square(float v) { return v * v; }

// Where the craft is `t` frames from now if it heads straight for `point` at full speed.
glm::vec2 craftAt(const PlayView& view, glm::vec2 point, float t) {
  const glm::vec2 d = point - view.planePos;
  const float length = glm::length(d);
  if (length < 1e-6f) return view.planePos;
  return view.planePos + d * std::min(1.0f, Autopilot::kCraftStep * t / length);
}

// The nearest distance between the craft heading for `point` and a body moving in a straight
// line, over the next frames (while the body still exists: shots go behind z = 2), and when.
struct Approach {
  float distance, frame;
};
Approach closestApproach(const PlayView& view, glm::vec2 point, const glm::vec3& position, const glm::vec3& velocity) {
  float horizon = static_cast<float>(Autopilot::kHorizon);
  if (velocity.z < -1e-4f) horizon = std::min(horizon, std::max(0.0f, (position.z - kShotsGone) / -velocity.z));
  const glm::vec3 start(view.planePos.x, view.planePos.y + kMiddleLine, kCraftZ);
  const glm::vec3 goal(point.x, point.y + kMiddleLine, kCraftZ);
  const float travel = glm::length(goal - start) / Autopilot::kCraftStep;
  // Relative motion from r0 with velocity vr over [from, to]: the nearest point of a line.
  auto nearest = [](glm::vec3 r0, glm::vec3 vr, float from, float to) {
    const float speed2 = glm::dot(vr, vr);
    float t = speed2 > 1e-8f ? -glm::dot(r0, vr) / speed2 : from;
    t = std::clamp(t, from, to);
    return Approach{glm::length(r0 + vr * t), t};
  };
  const glm::vec3 craftVelocity = travel > 1e-4f ? (goal - start) / travel : glm::vec3(0.0f);
  // On the way (the relative motion starts at frame 0), then at the goal.
  Approach best = nearest(position - start, velocity - craftVelocity, 0.0f, std::min(travel, horizon));
  if (travel < horizon) {
    const Approach after = nearest(position + velocity * travel - goal, velocity, 0.0f, horizon - travel);
    if (after.distance < best.distance) best = Approach{after.distance, after.frame + travel};
  }
  return best;
}

float approachDanger(const PlayView& view, glm::vec2 point, const glm::vec3& position, const glm::vec3& velocity,
                     float reach) {
  const Approach a = closestApproach(view, point, position, velocity);
  const float clearance = std::max(0.0f, a.distance - reach);
  return std::exp(-square(clearance / kShotMargin) - a.frame / kUrgencyFrames);
}

// A solid ground object scrolls at bgSpeed and sideways against the craft's own position.
float groundDanger(const PlayView& view, glm::vec2 point, const PlayView::Body& solid) {
  if (view.bgSpeed <= 1e-3f) return 0.0f;
  const float reach = (view.craftWidth + solid.width) * kGroundReach;
  const float dz = solid.position.z - kCraftZ;
  if (dz < -reach) return 0.0f;
  const float tIn = std::max(0.0f, (dz - reach) / view.bgSpeed), tOut = std::max(0.0f, (dz + reach) / view.bgSpeed);
  if (tIn > static_cast<float>(Autopilot::kHorizon)) return 0.0f;
  float worst = 0.0f;
  for (const float t : {tIn, (tIn + tOut) * 0.5f, tOut}) {
    const glm::vec2 craft = craftAt(view, point, t);
    const float y = craft.y + kMiddleLine;
    if (y - kCraftHalfHeight > solid.top + kHeightMargin || y + kCraftHalfHeight < solid.bottom - kHeightMargin) continue;
    const float groundX = solid.position.x - view.bgXFactor * t * (view.planePos.x + craft.x) * 0.5f;
    const float clearance = std::max(0.0f, std::abs(craft.x - groundX) - reach);
    worst = std::max(worst, std::exp(-square(clearance / kGroundMargin) - t / kUrgencyFrames));
  }
  return worst;
}

// Whether a body moving in a straight line comes near the flying rectangle at all in the
// coming frames: only those are weighed for every candidate point.
bool mayReachThePlane(const glm::vec3& position, const glm::vec3& velocity) {
  constexpr float kNear = 2.5f;
  const float horizon = static_cast<float>(Autopilot::kHorizon);
  float from = 0.0f, to = horizon;
  if (std::abs(velocity.z) < 1e-4f) {
    if (std::abs(position.z - kCraftZ) > kNear) return false;
  } else {
    float a = (kCraftZ - kNear - position.z) / velocity.z, b = (kCraftZ + kNear - position.z) / velocity.z;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
    if (from > to) return false;
  }
  const glm::vec3 p = position + velocity * from, q = position + velocity * to;
  const float edge = Autopilot::kPlaneHalf + kNear;
  if (std::max(p.x, q.x) < -edge || std::min(p.x, q.x) > edge) return false;
  return std::max(p.y, q.y) >= kMiddleLine - edge && std::min(p.y, q.y) <= kMiddleLine + edge;
}

}  // namespace

float Autopilot::danger(const PlayView& view, glm::vec2 point) {
  // The worst single threat decides; the rest add a little, so that of two points with the
  // same worst threat the one with fewer others around wins.
  float worst = 0.0f, total = 0.0f;
  auto add = [&](float d) {
    worst = std::max(worst, d);
    total += d;
  };
  for (const PlayView::Body& shot : view.shots) {
    add(approachDanger(view, point, shot.position, shot.velocity, (shot.width + view.craftWidth) * kShotReach));
  }
  for (const PlayView::Body& enemy : view.enemies) {
    const glm::vec3 velocity = enemy.velocity - glm::vec3(0.0f, 0.0f, view.bgSpeed * kEnemyScrollShare);
    add(kBodyWeight * approachDanger(view, point, enemy.position, velocity, (enemy.width + view.craftWidth) * 0.5f));
  }
  if (view.bgHit) {
    for (const PlayView::Body& solid : view.solids) add(kGroundWeight * groundDanger(view, point, solid));
  }
  return worst + kCrowdShare * total;
}

float Autopilot::attackBonus(const PlayView& view, glm::vec2 point) const {
  const glm::vec3 craft(point.x, point.y + kMiddleLine, kCraftZ);
  const glm::vec3 aim(point.x * 7.0f, point.y * 5.0f + kMiddleLine, kAimDepth);
  const glm::vec3 eye(0.0f, 15.0f, view.eyeZ);
  const glm::vec3 sight = glm::normalize(aim - eye);
  const bool canLock = view.missiles > 0 && view.missilesUsable;
  float best = 0.0f;
  for (const PlayView::Body& enemy : view.enemies) {
    const glm::vec3 velocity = enemy.velocity - glm::vec3(0.0f, 0.0f, view.bgSpeed * kEnemyScrollShare);
    // The vulcan: where the enemy is when a volley fired now reaches its depth.
    const float flight = std::max(0.0f, (enemy.position.z - kCraftZ) / kShotSpeed);
    const glm::vec3 ahead = enemy.position + velocity * flight;
    if (ahead.z > kCraftZ + 2.0f && ahead.z < kVulcanRange) {
      const glm::vec3 line = craft + (aim - craft) * ((ahead.z - kCraftZ) / (kAimDepth - kCraftZ));
      const float reach = kVulcanShotReach + enemy.width * 0.5f;
      const float miss = glm::length(glm::vec2(line.x - ahead.x, line.y - ahead.y));
      best = std::max(best, kVulcanGain * std::exp(-square(miss / reach)));
    }
    // The lock-on: the cursor (the aim point on the screen) over the enemy.
    if (canLock && enemy.lock == 0 && !enemy.incoming && enemy.position.z > kMissileNear &&
        enemy.position.z < kMissileFar) {
      const glm::vec3 toEnemy = enemy.position - eye;
      const float distance = glm::length(toEnemy);
      if (distance > 1e-3f) {
        const float off = glm::length(glm::cross(sight, toEnemy / distance));
        const float radius = ((kLockDepth - enemy.position.z) * kLockSlope + 1.0f) * kRadiansPerScreenUnit;
        best = std::max(best, kLockGain * std::exp(-square(off / radius)));
      }
    }
  }
  return best;
}

bool Autopilot::missileWanted(const PlayView& view) const {
  if (view.missiles <= 0 || !view.missilesUsable) return false;
  for (const PlayView::Body& enemy : view.enemies) {
    if (enemy.lock > 0 && !enemy.incoming && enemy.position.z > kMissileNear && enemy.position.z < kMissileFar) return true;
  }
  return false;
}

void Autopilot::steer(const PlayView& view, HeldInputs& held) const {
  const float s = view.upDownReverse ? -1.0f : 1.0f;  // DOWN raises the craft unless reversed
  if (view.analogMove) {
    auto axis = [](float v) {
      return static_cast<int>(std::clamp(std::lround(v / kPlaneHalf * 65536.0f), -65535L, 65535L));
    };
    held.stickX = axis(goal_.x);
    held.stickY = axis(s * goal_.y);
    return;
  }
  // The buttons move the goal of the craft (moveTarget) by a step on each axis; the craft
  // follows it in a straight line. A carrot a little ahead on the line to the goal keeps
  // the path straight, so that it is the one the danger was judged on.
  const glm::vec2 way = goal_ - view.planePos;
  const float length = glm::length(way);
  const glm::vec2 carrot = length > kLeadLimit ? view.planePos + way * (kLeadLimit / length) : goal_;
  const float dx = carrot.x - view.moveTarget.x, dy = carrot.y - view.moveTarget.y;
  if (dx > kDeadZone) held.buttons[kButtonRight] = true;
  if (dx < -kDeadZone) held.buttons[kButtonLeft] = true;
  const int raise = s > 0 ? kButtonDown : kButtonUp, lower = s > 0 ? kButtonUp : kButtonDown;
  if (dy > kDeadZone) held.buttons[static_cast<std::size_t>(raise)] = true;
  if (dy < -kDeadZone) held.buttons[static_cast<std::size_t>(lower)] = true;
}

HeldInputs Autopilot::decide(const PlayView& view) {
  HeldInputs held;
  if (view.screen == PlayView::Screen::NoGame) {
    // A tap of VULCAN now and then: the title's first item starts a game.
    held.buttons[kButtonVulcan] = menuFrames_ % kMenuTapEvery == kMenuTapEvery - 1;
    ++menuFrames_;
    missileHeld_ = false;
    return held;
  }
  if (view.screen == PlayView::Screen::GameHeld) {
    // A notice over the game waits for a press.
    held.buttons[kButtonVulcan] = menuFrames_ % kMenuTapEvery == kMenuTapEvery - 1;
    ++menuFrames_;
    missileHeld_ = false;
    return held;
  }
  menuFrames_ = 0;
  if (!view.craftFlying) {
    missileHeld_ = false;
    held.buttons[kButtonVulcan] = true;
    return held;
  }

  // Only what may come near the plane is weighed.
  PlayView near = view;
  near.shots.clear();
  for (const PlayView::Body& shot : view.shots) {
    if (mayReachThePlane(shot.position, shot.velocity)) near.shots.push_back(shot);
  }
  near.enemies.clear();
  for (const PlayView::Body& enemy : view.enemies) {
    const glm::vec3 velocity = enemy.velocity - glm::vec3(0.0f, 0.0f, view.bgSpeed * kEnemyScrollShare);
    if (mayReachThePlane(enemy.position, velocity)) near.enemies.push_back(enemy);
  }

  // The candidates: a grid over the plane, where the craft is and where it was heading.
  std::vector<glm::vec2> candidates;
  candidates.reserve(kGridSteps * kGridSteps + 2);
  for (int i = 0; i < kGridSteps; ++i) {
    for (int j = 0; j < kGridSteps; ++j) {
      const float step = 2.0f * kPlaneHalf / static_cast<float>(kGridSteps - 1);
      candidates.emplace_back(-kPlaneHalf + step * static_cast<float>(i), -kPlaneHalf + step * static_cast<float>(j));
    }
  }
  candidates.push_back(glm::clamp(view.planePos, -kPlaneHalf, kPlaneHalf));
  candidates.push_back(goal_);

  float bestCost = 0.0f, bestDanger = 0.0f;
  glm::vec2 best = candidates.front();
  bool first = true;
  for (const glm::vec2& c : candidates) {
    const float risk = danger(near, c);
    const float cost = kDangerCost * risk + kCentreCost * glm::dot(c, c) + kMoveCost * glm::length(c - view.planePos) +
                       kChangeCost * glm::length(c - goal_) - kAttackGain * attackBonus(view, c);
    if (first || cost < bestCost) {
      first = false;
      bestCost = cost;
      best = c;
      bestDanger = risk;
    }
  }
  goal_ = best;
  goalDanger_ = bestDanger;
  steer(view, held);

  held.buttons[kButtonVulcan] = true;
  // MISSILE acts when it goes down: press it in one frame, let go in the next.
  const bool press = !missileHeld_ && missileWanted(view);
  held.buttons[kButtonMissile] = press;
  missileHeld_ = press;
  return held;
}

}  // namespace harness
