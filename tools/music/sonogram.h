#pragma once
// Pictures for judging sound by eye: a sonogram of a stereo or mono 16-bit sound (time
// across, frequency up on a logarithmic scale from 30 Hz to 18 kHz), with a waveform
// envelope strip beneath it and a light tick every second.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/png_out.h"

namespace sound {

// `samples` interleaved with `channels` channels at 44.1 kHz. `pixelsPerSecond` sets the
// width (short effects want many, minutes of music few).
toolkit::Image sonogram(const std::vector<std::int16_t>& samples, int channels, double pixelsPerSecond);

// Writes `image` as <VT_PREVIEW_DIR>/<name>.png when the variable is set; true otherwise
// too (previews are optional), false only when a write failed.
bool writePreview(const std::string& name, const toolkit::Image& image);

}  // namespace sound
