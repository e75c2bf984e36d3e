#pragma once
// The menu screens fade over 32 frames, 8 alpha steps a frame.
#include <algorithm>

inline constexpr int kFadeStep = 8;
// The last counter value of a fade: a fade ends on the update after it.
inline constexpr int kFadeLast = 31;

inline int fadeInAlpha(int counter) { return std::clamp(counter * kFadeStep, 0, 255); }
inline int fadeOutAlpha(int counter) { return std::clamp(255 - counter * kFadeStep, 0, 255); }
// The alpha of a screen whose phase is fading it in, fading it out, or neither (full).
inline int screenAlpha(int phase, int fadeInPhase, int fadeOutPhase, int counter) {
  if (phase == fadeInPhase) return fadeInAlpha(counter);
  if (phase == fadeOutPhase) return fadeOutAlpha(counter);
  return 255;
}
