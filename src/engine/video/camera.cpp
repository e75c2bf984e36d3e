// Left-handed cameras: plain GLM maths over eye, target, an accumulated turn and a roll.
#include "engine/camera.h"

#include <cmath>
#include <memory>
#include <numbers>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/log.h"
#include "engine/core/handle_table.h"

namespace engine {
namespace detail {
namespace {

// A quarter turn of 16,384 units gives pi / 2.
constexpr float kRadiansPerUnit = 2.0f * std::numbers::pi_v<float> / kAngleUnitsPerTurn;
// The way back, in double because it scales the double results of atan2: pi / 2 gives 16,384.
constexpr double kUnitsPerRadian = 65536.0 / (2.0 * std::numbers::pi);

// The default projection until setProjection: the play camera's 60 degrees over 4:3.
constexpr float kDefaultFovY = std::numbers::pi_v<float> / 3.0f;
constexpr float kDefaultNear = 0.1f, kDefaultFar = 2000.0f, kDefaultAspect = 4.0f / 3.0f;

// The setters change only eye, target, turn and roll; `view` is a cached result that stays as it
// was until update() rebuilds it. `projection` is replaced at once by setProjection().
struct Camera {
  glm::vec3 eye{0.0f, 0.0f, 0.0f};
  glm::vec3 target{0.0f, 0.0f, 1.0f};
  unsigned turn = 0;  // accumulated, modulo 65,536
  int roll = 0;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
};

// A function-local static is built on first use, so the table does not depend on the order in
// which other files' statics are initialised.
HandleTable<Camera>& cameras() {
  static HandleTable<Camera> table;
  return table;
}

Handle& currentCamera() {
  static Handle current = kNone;
  return current;
}

// Wraps an angle into -32768..32767.
int wrapAngle(long long units) {
  // The remainder keeps the sign of its input and lies in -65535..65535, so one correction is
  // enough: 40000 becomes -25536, and 32768 becomes -32768.
  long long u = units % 65536;
  if (u >= 32768) u -= 65536;
  if (u < -32768) u += 65536;
  return static_cast<int>(u);
}

// The direction looked along: target minus eye, turned about the vertical axis.
glm::vec3 viewDirection(const Camera& c) {
  glm::vec3 d = c.target - c.eye;
  // An eye on its target has no direction, and normalising it would divide by zero; +z stands in.
  // The negated comparison also catches NaN.
  if (!(glm::dot(d, d) > 1e-20f)) d = {0.0f, 0.0f, 1.0f};
  // For example a turn of 16,384 takes (0, 0, 1) to (1, 0, 0). The height d.y is left alone, so
  // turning does not change the pitch.
  const float a = float(c.turn) * kRadiansPerUnit;
  const float s = std::sin(a), co = std::cos(a);
  // Positive turns go from +z towards +x: to the right.
  return {d.x * co + d.z * s, d.y, -d.x * s + d.z * co};
}

// Looks from the eye along the turned direction, then multiplies the roll on the left, so that it
// acts in view space about the viewing axis and leaves the eye where it is.
glm::mat4 buildView(const Camera& c) {
  const glm::vec3 d = glm::normalize(viewDirection(c));
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Here the usual up vector is almost parallel to the view, and the cross product lookAtLH takes
  // of the two would vanish.
  if (std::fabs(d.y) > 0.99999f) {
    // Straight up or down: the top of the picture points away from the way the eye bent.
    const float a = float(c.turn) * kRadiansPerUnit;
    // Looking down with turn 0 gives up = +z, looking up gives -z; a turn of 16,384 while looking
    // down gives +x.
    up = glm::vec3(std::sin(a), 0.0f, std::cos(a)) * (d.y < 0 ? 1.0f : -1.0f);
  }
  // lookAtLH wants a point, not a direction. The stored target would not do, because it does not
  // include the turn.
  const glm::mat4 look = glm::lookAtLH(c.eye, c.eye + d, up);
  // Positive roll turns the camera counter-clockwise about its viewing axis (its up
  // leans left), so the picture turns clockwise.
  return glm::rotate(glm::mat4(1.0f), -float(c.roll) * kRadiansPerUnit, glm::vec3(0.0f, 0.0f, 1.0f)) * look;
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace
}  // namespace detail

namespace camera {
using detail::cameras;

// Builds the view as well, so view() is usable before the first update(): from the origin along
// +z.
Handle create() {
  auto c = std::make_unique<detail::Camera>();
  c->projection = glm::perspectiveLH_NO(detail::kDefaultFovY, detail::kDefaultAspect, detail::kDefaultNear,
                                        detail::kDefaultFar);
  c->view = detail::buildView(*c);
  return cameras().add(std::move(c));
}

// Takes effect without update(). Refused values leave the previous projection in place.
void setProjection(Handle camera, float fovY, float nearZ, float farZ, float aspect) {
  detail::Camera* c = cameras().get(camera);
  if (!c) return;
  // The finite checks are needed beside the comparisons: an infinite far plane would pass farZ >
  // nearZ. At a field of view of pi the tangent of its half has no finite value.
  const bool valid = std::isfinite(fovY) && std::isfinite(nearZ) && std::isfinite(farZ) && std::isfinite(aspect) &&
                     fovY > 0.0f && fovY < std::numbers::pi_v<float> && nearZ > 0.0f && farZ > nearZ &&
                     aspect > 0.0f;
  if (!valid) {
    log("camera: projection (fov %g, near %g, far %g, aspect %g) refused", fovY, nearZ, farZ, aspect);
    return;
  }
  c->projection = glm::perspectiveLH_NO(fovY, aspect, nearZ, farZ);
}

// The accumulated turn is kept and applies to the new target too. If either point is not finite,
// neither is stored.
void setView(Handle camera, const glm::vec3& eye, const glm::vec3& target) {
  detail::Camera* c = cameras().get(camera);
  if (!c || !detail::finite(eye) || !detail::finite(target)) return;
  c->eye = eye;
  c->target = target;
}

void turn(Handle camera, int angle) {
  // Unsigned addition wraps modulo 2^32, a multiple of 65,536, so negative angles work: 0 plus
  // -16384 gives 49152, three quarters of a turn to the right.
  if (detail::Camera* c = cameras().get(camera)) c->turn = (c->turn + static_cast<unsigned>(angle)) & 0xFFFFu;
}

void setRoll(Handle camera, int angle) {
  if (detail::Camera* c = cameras().get(camera)) c->roll = angle;
}

int roll(Handle camera) {
  const detail::Camera* c = cameras().get(camera);
  return c ? c->roll : 0;
}

// Worked out from eye, target and turn, not from the cached view, so it is current even before
// update(). Up is positive: direction (0, 1, 1) gives 8192, and the range is -16384..16384.
int pitch(Handle camera) {
  const detail::Camera* c = cameras().get(camera);
  if (!c) return 0;
  const glm::vec3 d = detail::viewDirection(*c);
  const double flat = std::sqrt(double(d.x) * d.x + double(d.z) * d.z);
  return static_cast<int>(std::lround(std::atan2(double(d.y), flat) * detail::kUnitsPerRadian));
}

int heading(Handle camera) {
  const detail::Camera* c = cameras().get(camera);
  if (!c) return 0;
  const glm::vec3 d = detail::viewDirection(*c);
  // Straight up or down atan2(0, 0) would lose the heading, so the accumulated turn stands for it.
  if (d.x == 0.0f && d.z == 0.0f) return detail::wrapAngle(c->turn);
  // With x first the angle is 0 along +z and grows towards +x, the same sense as turn(). Along -z
  // it rounds to 32768, which wraps to -32768.
  return detail::wrapAngle(std::llround(std::atan2(double(d.x), double(d.z)) * detail::kUnitsPerRadian));
}

glm::vec3 eye(Handle camera) {
  const detail::Camera* c = cameras().get(camera);
  return c ? c->eye : glm::vec3(0.0f);
}

// Call it after setView(), turn() or setRoll() and before view() is read for drawing.
void update(Handle camera) {
  if (detail::Camera* c = cameras().get(camera)) c->view = detail::buildView(*c);
}

void apply(Handle camera) {
  // An unknown handle leaves the current camera as it was.
  if (cameras().get(camera)) detail::currentCamera() = camera;
}

Handle current() {
  const Handle h = detail::currentCamera();
  return cameras().get(h) ? h : kNone;
}

glm::mat4 view(Handle camera) {
  const detail::Camera* c = cameras().get(camera);
  return c ? c->view : glm::mat4(1.0f);
}

glm::mat4 projection(Handle camera) {
  const detail::Camera* c = cameras().get(camera);
  return c ? c->projection : glm::mat4(1.0f);
}

void release(Handle camera) {
  if (!cameras().take(camera)) return;
  // Without this, a later camera given the same number would count as applied.
  if (detail::currentCamera() == camera) detail::currentCamera() = kNone;
}

}  // namespace camera
}  // namespace engine
