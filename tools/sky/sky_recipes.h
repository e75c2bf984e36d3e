#pragma once
// The skies of the eighteen stages, one recipe each (sky_recipes_*.cpp), painted on the
// dome texture's canvas.
#include <vector>

#include "sky/sky_canvas.h"

namespace sky {

struct SkyRecipe {
  int stage;
  const char* place;  // the stage's theme, for the previews
  int width, height;  // texture size
  void (*paint)(SkyCanvas& canvas);
};

// The level of the horizon on the dome: 2 degrees up, which the game's 4-degree forward tilt
// brings 2 degrees below the eye ahead, just above where the farthest row of ground objects
// stands (147 units ahead, 15 below the eye: 6 degrees down).
inline constexpr double kHorizon = 2.0;

const std::vector<SkyRecipe>& skyRecipes();

}  // namespace sky
