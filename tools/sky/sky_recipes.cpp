/*
 * Ties each stage number to its place name, texture size and painting function in one table. The
 * functions are declared here by hand, so a new sky needs a definition, a declaration with the
 * same signature and a table row. Nothing is painted until a caller takes a row and calls its
 * paint pointer with a canvas.
 */
#include "sky/sky_recipes.h"


namespace sky {

// Defined in the sky_recipes_*.cpp files, one per act.
void paintGrassland(SkyCanvas& c);
void paintCoast(SkyCanvas& c);
void paintDesert(SkyCanvas& c);
void paintCity(SkyCanvas& c);
void paintCanyon(SkyCanvas& c);
void paintFortress(SkyCanvas& c);
void paintNightCity(SkyCanvas& c);
void paintSnowfield(SkyCanvas& c);
void paintSeaFortress(SkyCanvas& c);
void paintVolcanic(SkyCanvas& c);
void paintIndustrial(SkyCanvas& c);
void paintSkyPlatforms(SkyCanvas& c);
void paintEnemyBase(SkyCanvas& c);
void paintRuinedCity(SkyCanvas& c);
void paintStormSea(SkyCanvas& c);
void paintHighAtmosphere(SkyCanvas& c);
void paintOrbit(SkyCanvas& c);
void paintCore(SkyCanvas& c);

const std::vector<SkyRecipe>& skyRecipes() {
  // Built on the first call and shared by every later one, so the reference handed out stays valid
  // until the program's static objects are destroyed.
  static const std::vector<SkyRecipe> recipes = {
      {1, "grassland", 1024, 512, paintGrassland},
      {2, "coast", 1024, 512, paintCoast},
      {3, "desert", 1024, 512, paintDesert},
      {4, "city", 1024, 512, paintCity},
      {5, "canyon", 1024, 512, paintCanyon},
      {6, "fortress", 1024, 512, paintFortress},
      {7, "night city", 1024, 512, paintNightCity},
      {8, "snowfield", 1024, 512, paintSnowfield},
      {9, "sea fortress", 1024, 512, paintSeaFortress},
      {10, "volcanic ridge", 1024, 512, paintVolcanic},
      {11, "industrial canal", 1024, 512, paintIndustrial},
      {12, "sky platforms", 1024, 512, paintSkyPlatforms},
      {13, "enemy base", 1024, 512, paintEnemyBase},
      {14, "ruined city", 1024, 512, paintRuinedCity},
      {15, "storm sea", 1024, 512, paintStormSea},
      {16, "high atmosphere", 1024, 512, paintHighAtmosphere},
      {17, "orbital approach", 1024, 512, paintOrbit},
      {18, "the core", 1024, 512, paintCore},
  };
  return recipes;
}

}  // namespace sky
