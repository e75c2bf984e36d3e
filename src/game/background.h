#pragma once
// The stage's background mesh: tilted 728 units (about 4 degrees) about X when it becomes
// current, drawn around the eye like a sky box, then the depth buffer is cleared so that it
// never hides an actor.
#include <glm/vec3.hpp>

#include "engine/types.h"

inline constexpr int kBackgroundTilt = 728;

void setUpBackground(engine::Handle model);
void drawBackground(engine::Handle model, const glm::vec3& eye);
