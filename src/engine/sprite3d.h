#pragma once
// Batches of camera-facing textured quads in the 3D world (up to 65,536 each).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/types.h"

namespace engine::sprite3d {

Handle create(int capacity);
void setTexture(Handle batch, Handle texture);
void begin(Handle batch);
// Queues a quad of width x height centred at the origin of `world`'s local xy plane.
// A negative width mirrors the picture left to right.
void queue(Handle batch, const glm::mat4& world, float width, float height, const Rect& src, Argb colour);
// Queues a quad at `centre` facing the current camera: tilted about x by minus the
// camera's pitch, turned about y by its heading, then rotated by `angle` about the
// viewing axis. The camera's angles are read at the first queueFacing after begin and
// kept for the rest of the batch.
void queueFacing(Handle batch, const glm::vec3& centre, float width, float height, const Rect& src,
                 Argb colour, int angle = 0);
// The camera-facing orientation for the current camera (no translation).
glm::mat4 facingOrientation();
void end(Handle batch);
// Draws the batch with the current camera in one call.
void render(Handle batch);
int queued(Handle batch);
void release(Handle batch);

}  // namespace engine::sprite3d
