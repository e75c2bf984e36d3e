#pragma once
// Sound effects: WAV files mixed by the engine's own mixer at 44.1 kHz stereo 16-bit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/types.h"

namespace engine::sound {

Handle createFromFile(const std::string& path);
Handle createFromMemory(const std::uint8_t* data, std::size_t size);
// 0..100 percent; the curve from percent to gain is documented in docs/audio.md.
void setVolume(Handle sound, int percent);
// Plays once from the start, restarting it if it is already playing.
void play(Handle sound);
void stop(Handle sound);
bool playing(Handle sound);
void release(Handle sound);

}  // namespace engine::sound

namespace engine::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;
// True when a real output device is open (false: the game runs silent).
bool deviceOpen();
// The manual backend: mixes the next `frames` stereo frames into `out` (2 * frames samples).
void pull(std::int16_t* out, int frames);

}  // namespace engine::audio
