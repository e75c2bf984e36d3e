#pragma once
// Our own synthesiser for the music: subtractive voices (detuned saws, pulses, filters with
// envelopes), a distorted power-chord guitar, an analogue-style drum kit from sines and
// noise, a tempo delay and a small reverb. Rendering is a pure function of the arrangement.
#include <vector>

#include "arrange.h"
#include "score.h"

namespace music {

// Interleaved stereo at 44.1 kHz, full scale 1.0, covering the whole arrangement (the intro
// and both passes of the loop), before any levelling.
std::vector<float> render(const Score& score, const Arrangement& arrangement);

}  // namespace music
