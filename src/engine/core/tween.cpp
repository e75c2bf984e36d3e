/*
 * Interpolates a value between the two keys around a frame and holds the end values outside them;
 * keys are searched as added, so addKey must be called in ascending frame order.
 */
#include "engine/tween.h"

namespace engine {

void Tween::addKey(float frame, float value) { keys_.push_back({frame, value}); }

float Tween::value(float frame) const {
  if (keys_.empty()) return 0.0f;
  if (frame <= keys_.front().frame) return keys_.front().value;
  if (frame >= keys_.back().frame) return keys_.back().value;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    if (frame > b.frame) continue;
    const float span = b.frame - a.frame;
    const float u = span > 0.0f ? (frame - a.frame) / span : 1.0f;
    // The other curve rises fast and flattens out: u = 0.5 gives 0.75.
    const float shaped = ease_ == Ease::Linear ? u : 2.0f * u - u * u;
    return a.value + (b.value - a.value) * shaped;
  }
  return keys_.back().value;
}

}  // namespace engine
