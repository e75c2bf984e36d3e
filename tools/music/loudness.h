#pragma once
// Integrated loudness (ITU-R BS.1770: K-weighting, 400 ms blocks overlapping by 75 %, the
// absolute gate at -70 LUFS and the relative gate 10 LU below), of stereo float samples at
// 44.1 kHz. The music generator levels every track to one target with it; the tests measure
// the shipped files again with libebur128.
#include <vector>

namespace sound {

// LUFS of interleaved stereo `samples` (full scale 1.0); -70 or less for silence.
double integratedLoudness(const std::vector<float>& samples);

}  // namespace sound
