#include "sky/sky_recipes.h"

#include "sky/sky_paint.h"

namespace sky {

using toolkit::colour::hex;

// Defined in the sky_recipes_*.cpp files, one per act.
void paintGrassland(SkyCanvas& c);
void paintCoast(SkyCanvas& c);
void paintDesert(SkyCanvas& c);

const std::vector<SkyRecipe>& skyRecipes() {
  static const std::vector<SkyRecipe> recipes = {
      {1, "grassland", 1024, 512, paintGrassland},
      {2, "coast", 1024, 512, paintCoast},
      {3, "desert", 1024, 512, paintDesert},
  };
  return recipes;
}

}  // namespace sky
