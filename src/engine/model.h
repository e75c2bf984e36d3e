#pragma once
// Meshes in the DirectX .x text format with their textures.
#include <string>

#include <glm/vec3.hpp>

#include "engine/types.h"

namespace engine::model {

// Reads and parses the file. Safe to call from the worker thread: GPU resources are made
// at the first render, on the game thread. kNone when missing or damaged.
Handle createFromFile(const std::string& path);
void setPosition(Handle model, const glm::vec3& position);
void setScale(Handle model, const glm::vec3& scale);
// Rebuilds the world transform from position and scale.
void updateTransform(Handle model);
// Draws with the current camera and the 3D filter (scene::setFilter3D).
void render(Handle model);
int meshCount(Handle model);
void release(Handle model);

}  // namespace engine::model
