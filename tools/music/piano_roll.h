#pragma once
// The piano-roll picture of an arranged score: time across (three pixels a step), notes up
// (MIDI 24..100, four pixels a semitone), a lane per drum at the bottom; one colour per
// part, bar lines grey, section starts white, the start of the loop red.
#include "arrange.h"
#include "toolkit/png_out.h"

namespace music {

// The intro and the first pass of the loop.
toolkit::Image pianoRoll(const Arrangement& a);

}  // namespace music
