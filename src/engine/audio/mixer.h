#pragma once
// The engine's software mixer: sound effects and looping stream buffers summed into
// 44.1 kHz stereo 16-bit output. One mutex guards everything; the mix itself never
// allocates. It is driven by SDL's audio thread or pulled by hand (engine::audio::pull).
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/types.h"

namespace engine {
class Event;
}

namespace engine::mixer {

inline constexpr int kUnityGain = 65536;  // gains are 16.16 fixed point
inline constexpr int kBytesPerFrame = 4;  // 16-bit stereo

// Percent 0..100 (clamped) to a gain; the curve is (percent / 100) squared.
int gainForPercent(int percent);
// Hundredths of a decibel (clamped to -10000..0) to a gain; -10000 is silence.
int gainForHundredthsDb(int hundredthsDb);

struct Sound {
  std::vector<std::int16_t> samples;  // interleaved stereo
  std::int64_t frames = 0;
  std::int64_t cursor = 0;  // next frame to mix
  int gain = kUnityGain;
  bool playing = false;
};

struct Stream {
  // Interleaved stereo samples: what the mixer plays. Offsets are counted in bytes.
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> staging;  // what lock() hands out; copied back by unlock()
  int sizeBytes = 0;
  int position = 0;                   // next byte to play, a multiple of kBytesPerFrame
  bool playing = false;
  int hundredthsDb = 0;
  int gain = kUnityGain;
  std::vector<int> notifyOffsets;
  Event* event = nullptr;
  bool locked = false;
  int lockOffset = 0, lockBytes = 0;
};

// The shared state. Callers take `mutex` around every access to the tables.
struct State {
  std::mutex mutex;
  std::vector<std::unique_ptr<Sound>> sounds;    // indexed by handle; null = free
  std::vector<std::unique_ptr<Stream>> streams;  // indexed by handle; null = free
};

State& state();

// Under state().mutex: the entry for a handle, or null.
Sound* findSound(State& s, Handle h);
Stream* findStream(State& s, Handle h);
// Under state().mutex: stores the entry in the first free slot and returns its handle.
Handle addSound(State& s, std::unique_ptr<Sound> sound);
Handle addStream(State& s, std::unique_ptr<Stream> stream);

// Mixes the next `frames` frames of every playing sound and stream into `out`
// (2 * frames samples), advancing them; takes the mutex itself.
void mix(std::int16_t* out, int frames);

// Drops every sound and stream (engine shutdown).
void releaseAll();

}  // namespace engine::mixer
