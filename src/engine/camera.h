#pragma once
// Left-handed cameras: x right, y up, z away from the eye. Angles in 1/65,536 turns.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/types.h"

namespace engine::camera {

Handle create();
// Perspective projection: vertical field of view in radians, near and far planes, aspect.
void setProjection(Handle camera, float fovY, float nearZ, float farZ, float aspect);
// View from eye towards target with the default up direction (0, 1, 0).
void setView(Handle camera, const glm::vec3& eye, const glm::vec3& target);
// Turns the view about its vertical axis; turns accumulate until the camera is released.
void turn(Handle camera, int angle);
// Sets the roll about the viewing axis.
void setRoll(Handle camera, int angle);
int roll(Handle camera);
// Pitch (positive looking up) and heading (0 looking along +z, positive turning right)
// of the current view, turns included.
int pitch(Handle camera);
int heading(Handle camera);
glm::vec3 eye(Handle camera);
// Rebuilds the view matrix from eye, target, turn and roll.
void update(Handle camera);
// Makes the camera the one that models and 3D sprite batches are drawn with.
void apply(Handle camera);
Handle current();
glm::mat4 view(Handle camera);
glm::mat4 projection(Handle camera);
void release(Handle camera);

}  // namespace engine::camera
