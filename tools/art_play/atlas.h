#pragma once
// Drawing a whole texture: every frame painted on its own canvas (so nothing spills into a
// neighbour) and copied into its rectangle.
#include <string>

#include "art_play/art_book.h"
#include "art_play/frame_layout.h"
#include "toolkit/png_out.h"

namespace artplay {

// One line per frame of the layout that has no recipe, naming it.
std::string missingArt(const TextureLayout& layout, const ArtBook& book);
toolkit::Image drawAtlas(const TextureLayout& layout, const ArtBook& book);

}  // namespace artplay
