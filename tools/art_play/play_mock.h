#pragma once
// Review pictures (not shipped): mock 640 x 480 play screens, by day and by night, with the
// craft, enemies at several distances, shots, an explosion and ground objects at about the
// sizes the game shows them, to judge whether the sprites read when small and on any sky.
#include <string>

#include "art_play/art_book.h"
#include "art_play/frame_layout.h"

namespace artplay {

// Writes play_mock.png and play_mock_night.png.
bool writePlayMock(const std::string& directory, const TextureLayout& characters, const TextureLayout& objects,
                   const ArtBook& book);

}  // namespace artplay
