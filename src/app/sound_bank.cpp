/*
 * Plays effects by slot index, ignoring indices out of range; a volume change is only stored here
 * and reaches the engine at a slot's next start.
 */
#include "app/sound_bank.h"

#include <cmath>
#include <string>

#include "base/trace.h"
#include "engine/sound.h"

namespace {

bool validSlot(int index) { return index >= 0 && index < SoundBank::kSlotCount; }

}  // namespace

void SoundBank::playSound(int index) {
  if (!validSlot(index)) return;
  const auto i = static_cast<std::size_t>(index);
  // An empty slot returns unflagged, so it can still sound this frame once loaded.
  if (playedThisFrame[i] || slot[i] == engine::kNone) return;
  // Rounded, because a float product just under a whole percent would otherwise truncate one
  // lower.
  engine::sound::setVolume(slot[i], static_cast<int>(std::lround(volumePercent)));
  engine::sound::play(slot[i]);
  playedThisFrame[i] = true;
  if (trace::enabled()) trace::emit("sound", std::to_string(index));
}

void SoundBank::setSoundVolume(float factor) {
  volumeFactor = factor;
  volumePercent = factor * 100.0f;
}

void SoundBank::loadSlot(int index, const std::string& path) {
  if (!validSlot(index)) return;
  auto& handle = slot[static_cast<std::size_t>(index)];
  if (handle == engine::kNone) handle = engine::sound::createFromFile(path);
}

SoundBank& soundBank() {
  static SoundBank bank;
  return bank;
}
