// gen_play_textures <data tree>
// Draws img/chr.png, img/obj.png and img/2d.png, every frame inside its rectangle. When
// previews are on (VT_PREVIEW_DIR) it also writes, per texture, the texture with its frames
// outlined and numbered, and sheets of the frames as the game shows them.
#include <cstdio>
#include <string>
#include <vector>

#include "art_play/art_book.h"
#include "art_play/atlas.h"
#include "art_play/contact_sheet.h"
#include "art_play/frame_layout.h"
#include "art_play/play_mock.h"
#include "toolkit/contact_sheet.h"
#include "toolkit/png_out.h"

int main(int argc, char** argv) {
  using namespace artplay;
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_play_textures <data tree>\n");
    return 2;
  }
  const std::string tree = argv[1];
  const std::string previews = toolkit::previewDirectory();

  const std::vector<TextureLayout> layouts = {characterLayout(), objectLayout(), hudLayout()};
  ArtBook book;
  addCraftArt(book);
  addEnemyArt(book);
  addLargeEnemyArt(book);
  addBossArt(book);
  addEffectArt(book);
  addGroundArt(book);
  addHudArt(book);

  // Check everything before drawing, so that a bad table writes no file at all.
  std::string faults;
  for (const TextureLayout& layout : layouts) {
    faults += validateLayout(layout);
    faults += missingArt(layout, book);
  }
  if (!faults.empty()) {
    std::fprintf(stderr, "gen_play_textures: the play textures were not written:\n%s", faults.c_str());
    return 1;
  }

  for (const TextureLayout& layout : layouts) {
    toolkit::Image image = drawAtlas(layout, book);
    toolkit::bleedColour(image);
    if (!toolkit::writePng(tree + "/" + layout.file, image)) return 1;
    if (previews.empty()) continue;
    std::vector<toolkit::LabelledRect> rects;
    for (const FrameRect& f : layout.frames) rects.push_back({f.x, f.y, f.w, f.h, std::to_string(f.index)});
    const std::string stem = layout.file.substr(4, layout.file.size() - 8);  // "img/chr.png" -> "chr"
    if (!toolkit::writeContactSheet(stem + "_sheet", image, rects)) return 1;
    if (!writeContactSheet(previews, layout, book)) return 1;
  }
  if (!previews.empty() && !writePlayMock(previews, layouts[0], layouts[1], book)) return 1;
  return 0;
}
