#pragma once
// Left-handed cameras: x right, y up, z away from the eye. Angles in 1/65,536 turns.
//
// Conventions (the renderers and the actors rely on them):
// - view() is a left-handed look-at matrix (glm::lookAtLH) with up (0, 1, 0), turned by the
//   accumulated turn and rolled by the roll; it is rebuilt only by update().
// - projection() is a left-handed perspective (glm::perspectiveLH_NO) whose depth runs
//   from -1 at the near plane to +1 at the far plane, OpenGL's default clip range.
//   Until setProjection: 60 degrees vertically, near 0.1, far 2000, aspect 4:3.
// - Heading 0 looks along +z; positive headings and turns go right (towards +x); headings
//   read -32768..32767. Pitch is positive looking up, -16384..16384.
// - Positive roll turns the camera counter-clockwise about its viewing axis (its up leans
//   to the left), so the picture turns clockwise.
// - Every operation given a handle that names no camera does nothing; readers give 0, the
//   origin or the identity matrix.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/types.h"

namespace engine::camera {

Handle create();
// Perspective projection: vertical field of view in radians (0..pi), near and far planes
// (0 < near < far), aspect (width / height). Refused, with a log line, outside those.
void setProjection(Handle camera, float fovY, float nearZ, float farZ, float aspect);
// View from eye towards target with the default up direction (0, 1, 0). Keeps the turn.
void setView(Handle camera, const glm::vec3& eye, const glm::vec3& target);
// Turns the view about the vertical axis through the eye; turns accumulate (modulo a full
// turn) until the camera is released, whatever views are set in between.
void turn(Handle camera, int angle);
// Sets the roll about the viewing axis.
void setRoll(Handle camera, int angle);
int roll(Handle camera);
// Pitch (positive looking up) and heading (0 looking along +z, positive turning right)
// of the current view, turns included, rounded to the nearest unit; the roll is not seen.
int pitch(Handle camera);
int heading(Handle camera);
glm::vec3 eye(Handle camera);
// Rebuilds the view matrix from eye, target, turn and roll.
void update(Handle camera);
// Makes the camera the one that models and 3D sprite batches are drawn with.
void apply(Handle camera);
// The applied camera, or kNone (none applied, or it has been released).
Handle current();
glm::mat4 view(Handle camera);
glm::mat4 projection(Handle camera);
void release(Handle camera);

}  // namespace engine::camera
