#pragma once
// Pictures decoded ahead, on a thread of their own, while the window and the OpenGL driver
// start: the start-up names the pictures its first screens need (AppSettings::
// prefetchPictures) and texture::createFromFile takes them from here instead of decoding
// them on the game thread. Engine-internal.
//
// The result is the one the game thread would have decoded: the same file layer and the
// same decoder. The thread writes nothing to the log; a picture it could not load or
// decode is simply not offered, and the game thread loads it as before, saying why in the
// log at the same point of the start as without the prefetch.
#include <string>
#include <vector>

#include "engine/video/video_families.h"

namespace engine::detail {

// Starts decoding `paths`, in their order. A prefetch still running is finished first.
void startPicturePrefetch(std::vector<std::string> paths);
// The decoded picture of `path` when it was asked for and decoded, waiting for it if its
// turn has not come yet; each path is taken once. False otherwise.
bool takePrefetchedPicture(const std::string& path, Pixels& out);
// Waits for the thread and drops what was not taken (before the files stop, and at the
// first present, so no decoding runs or holds work-area bytes once the frames begin).
void finishPicturePrefetch();

}  // namespace engine::detail
