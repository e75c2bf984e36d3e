#pragma once
// The 128 sound-effect slots. Each slot starts at most once per frame, so a burst of
// identical hits plays one sound.
#include <array>
#include <string>

#include "engine/types.h"

class SoundBank {
 public:
  static constexpr int kSlotCount = 128;

  SoundBank() { slot.fill(engine::kNone); }

  // Restarts the slot's sound from its beginning at the bank's volume, unless the slot has
  // already started this frame or holds no sound.
  void playSound(int index);
  // factor 0..1; the options screen passes soundVolume * 0.01.
  void setSoundVolume(float factor);
  // The FrameLoop, at the start of every frame.
  void clearPlayedFlags() { playedThisFrame.fill(false); }
  // Loads a WAV into an empty slot; a slot already holding a sound keeps it.
  void loadSlot(int index, const std::string& path);
  // Empties every slot without a word to the engine, whose sounds are gone (a new start of
  // the engine in the same process).
  void forgetAll() {
    slot.fill(engine::kNone);
    playedThisFrame.fill(false);
  }

  std::array<engine::Handle, kSlotCount> slot;  // kNone = empty
  std::array<bool, kSlotCount> playedThisFrame{};
  float volumeFactor = 1.0f;
  float volumePercent = 100.0f;  // what the engine is given
};

// The singleton, created on first use (by the ResourceBank's loading).
SoundBank& soundBank();
