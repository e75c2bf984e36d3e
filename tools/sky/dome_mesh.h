#pragma once
// The sky dome: a sphere around the eye in the .x text subset our reader takes
// (docs/formats/xmesh.md), one mesh, one textured white material, texture coordinates laid
// out as sky_projection.h says.
#include <string>

namespace sky {

// Distance from the eye to the dome: well inside the game's far plane (2,000) and far
// outside everything drawn before the depth buffer is cleared.
inline constexpr double kDomeRadius = 500.0;
// Columns of quads around the full turn and the rings from the nadir to the zenith.
inline constexpr int kDomeSegments = 48;

// The text of the .x file whose material names `textureName` (resolved beside the .x file).
std::string domeMeshText(const std::string& textureName);

}  // namespace sky
