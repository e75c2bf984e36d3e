#pragma once
// How the video families report their work to the recorder. Engine-internal.
#include "engine/recorder.h"

namespace engine::record::detail {

// One draw submission more this frame.
void countDraw(int submissions = 1);
// While recording: a new call of that kind to fill in; null when not recording.
Call* add(Kind kind);
// Called at shutdown.
void reset();

}  // namespace engine::record::detail
