#pragma once
// A review picture (not shipped): a mock 640 x 480 play screen with the craft, enemies at
// several distances, shots, an explosion and ground objects at about the sizes the game
// shows them, to judge whether the sprites read when small.
#include <string>

#include "art_play/art_book.h"
#include "art_play/frame_layout.h"

namespace artplay {

bool writePlayMock(const std::string& directory, const TextureLayout& characters, const TextureLayout& objects,
                   const ArtBook& book);

}  // namespace artplay
