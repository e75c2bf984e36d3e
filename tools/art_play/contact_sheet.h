#pragma once
// Review sheets (not shipped): every frame of a texture, shown the way the game shows it
// (alpha-tested, added or blended, the right way round) over a sky, enlarged, numbered.
#include <string>

#include "art_play/art_book.h"
#include "art_play/frame_layout.h"

namespace artplay {

// Writes <directory>/<texture name>_frames.png (split into _frames_1.png, _frames_2.png ...
// when long); false when it cannot be written.
bool writeContactSheet(const std::string& directory, const TextureLayout& layout, const ArtBook& book);

}  // namespace artplay
