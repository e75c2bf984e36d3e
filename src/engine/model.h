#pragma once
// Meshes in the DirectX .x text format with their textures.
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/types.h"

namespace engine::model {

// Reads and parses the file. Safe to call from the worker thread: GPU resources are made
// at the first render, on the game thread. kNone when missing or damaged.
Handle createFromFile(const std::string& path);
// The world transform is scale, then rotation, then position; it is rebuilt only by
// updateTransform, so a caller sets the parts and then rebuilds once.
void setPosition(Handle model, const glm::vec3& position);
void setScale(Handle model, const glm::vec3& scale);
// Position 0, scale 1, no rotation, and the world transform the identity.
void resetTransform(Handle model);
// Turns the model about the world's x, then y, then z axis through its origin, in 1/65,536
// turns; turns add up until resetTransform. As with the camera, a positive turn about y
// takes +z towards +x; about x it takes +y towards +z (the top leans away from the eye),
// about z it takes +x towards +y.
void turn(Handle model, int x, int y, int z);
// Rebuilds the world transform from position, rotation and scale.
void updateTransform(Handle model);
// The world transform as last rebuilt; the identity for a handle that names no model.
glm::mat4 world(Handle model);
// Draws with the current camera and the 3D filter (scene::setFilter3D).
void render(Handle model);
int meshCount(Handle model);
void release(Handle model);

}  // namespace engine::model
