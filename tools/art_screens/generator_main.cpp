// One of the screen-picture generators: <program> <data tree>. Which recipes it runs is
// fixed when it is built (ART_SCREENS_GROUP), so the build can run the groups in parallel.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/shipped_files.h"
#include "art_screens/paint.h"
#include "art_screens/recipes.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data tree>\n", argv[0]);
    return 2;
  }
  const std::string tree = argv[1];
  art::Checks checks;
  // The cut-ins and the staff credits set their lettering in the packaged gothic face.
  const char* lettered = ART_SCREENS_GROUP == 0   ? formats::shipped("img/cutin.png")
                         : ART_SCREENS_GROUP == 1 ? formats::shipped("img/staff1.png")
                                                  : nullptr;
  if (lettered && !art::fontReady())
    checks.fail(lettered, "cannot be lettered: the packaged gothic face is missing (fonts-ipafont-gothic)");
  std::vector<art::Output> outputs;
  if (checks.passed()) {
#if ART_SCREENS_GROUP == 0
    art::makeTitle(tree, outputs, checks);
    art::makeWindow(tree, outputs, checks);
    art::makeCutins(tree, outputs, checks);
    art::makeMenuBackgrounds(tree, outputs, checks);
#elif ART_SCREENS_GROUP == 1
    art::makeStaff(tree, outputs, checks);
#else
    art::makeWallpapers(tree, outputs, checks);
#endif
  }
  return art::writeAll(tree, outputs, checks);
}
