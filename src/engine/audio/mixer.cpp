/*
 * Mixes the playing sounds and streams into 16-bit stereo, in blocks of up to 256 frames. For each
 * block mix clears a 32-bit accumulator, lets each voice add its scaled samples, then clamps the
 * sum. A sound stops at its end, while a stream wraps and signals its event on passing a
 * notification offset. mix and releaseAll lock the state's mutex; the find and add functions take
 * no lock themselves.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/thread.h"

namespace engine::mixer {
namespace {

// Frames mixed per pass through the 32-bit accumulator, which lives on the stack.
constexpr int kBlockFrames = 256;

// The handle is the slot's index, and the first empty slot is reused: with slot 1 of three empty,
// the new entry gets handle 1. Entries never shift, so the other handles stay valid.
template <typename T>
Handle addEntry(std::vector<std::unique_ptr<T>>& table, std::unique_ptr<T> entry) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i]) {
      table[i] = std::move(entry);
      return static_cast<Handle>(i);
    }
  }
  table.push_back(std::move(entry));
  return static_cast<Handle>(table.size() - 1);
}

template <typename T>
T* findEntry(std::vector<std::unique_ptr<T>>& table, Handle h) {
  if (h < 0 || static_cast<std::size_t>(h) >= table.size()) return nullptr;
  return table[static_cast<std::size_t>(h)].get();
}

// The gain has 16 fraction bits: 32768 turns a sample of 1000 into 500. Up to 65536 the product
// still fits 32 bits, as -32768 * 65536 is exactly -2^31.
void addScaled(std::int32_t* acc, const std::int16_t* src, int samples, int gain) {
  for (int i = 0; i < samples; ++i) acc[i] += (static_cast<std::int32_t>(src[i]) * gain) >> 16;
}

void mixSound(Sound& sound, std::int32_t* acc, int frames) {
  std::int64_t left = sound.frames - sound.cursor;
  int n = static_cast<int>(std::min<std::int64_t>(frames, left));
  if (sound.gain > 0) addScaled(acc, sound.samples.data() + sound.cursor * 2, n * 2, sound.gain);
  // The cursor moves at gain 0 as well, so a muted sound still ends on time.
  sound.cursor += n;
  if (sound.cursor >= sound.frames) sound.playing = false;
}

// Signals the stream's event if a notification offset lies in [from, from + bytes).
void notifyPassed(const Stream& stream, int from, int bytes) {
  if (stream.event == nullptr) return;
  for (int offset : stream.notifyOffsets) {
    if (offset >= from && offset < from + bytes) {
      stream.event->signal();
      return;  // the event is auto-reset: one signal per segment says it all
    }
  }
}

void mixStream(Stream& stream, std::int32_t* acc, int frames) {
  const int size = stream.sizeBytes;
  while (frames > 0) {
    // A segment stops at the buffer's end: with 400 bytes left, 256 frames become 100 here and 156
    // from the start. The size must be a positive multiple of the frame size, or a segment of 0
    // frames would repeat for ever.
    int segment = std::min(frames, (size - stream.position) / kBytesPerFrame);
    if (stream.gain > 0) {
      addScaled(acc, stream.samples.data() + stream.position / 2, segment * 2, stream.gain);
    }
    notifyPassed(stream, stream.position, segment * kBytesPerFrame);
    stream.position += segment * kBytesPerFrame;
    if (stream.position >= size) stream.position = 0;
    acc += segment * 2;
    frames -= segment;
  }
}

}  // namespace

// Loudness follows the square of the percentage: 50 gives a quarter of unity. Adding 5000 rounds
// to the nearest step.
int gainForPercent(int percent) {
  int p = std::clamp(percent, 0, 100);
  return (kUnityGain * p * p + 5000) / 10000;
}

int gainForHundredthsDb(int hundredthsDb) {
  int v = std::clamp(hundredthsDb, -10000, 0);
  // Set apart so the lowest level is true silence, not 10^-5 of unity; -602 gives about half.
  if (v == -10000) return 0;
  return static_cast<int>(std::lround(kUnityGain * std::pow(10.0, v / 2000.0)));
}

State& state() {
  static State s;
  return s;
}

Sound* findSound(State& s, Handle h) { return findEntry(s.sounds, h); }
Stream* findStream(State& s, Handle h) { return findEntry(s.streams, h); }
Handle addSound(State& s, std::unique_ptr<Sound> sound) { return addEntry(s.sounds, std::move(sound)); }
Handle addStream(State& s, std::unique_ptr<Stream> stream) { return addEntry(s.streams, std::move(stream)); }

void mix(std::int16_t* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::int32_t acc[kBlockFrames * 2];
  while (frames > 0) {
    int n = std::min(frames, kBlockFrames);
    std::memset(acc, 0, sizeof(std::int32_t) * static_cast<std::size_t>(n) * 2);
    for (auto& sound : s.sounds) {
      if (sound && sound->playing) mixSound(*sound, acc, n);
    }
    for (auto& stream : s.streams) {
      if (stream && stream->playing) mixStream(*stream, acc, n);
    }
    // Clamping waits until all voices are in: 30000 + 30000 - 30000 comes out as 30000, where
    // clamping after each addition would give 2767.
    for (int i = 0; i < n * 2; ++i) {
      out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(acc[i], -32768, 32767));
    }
    out += n * 2;
    frames -= n;
  }
}

void releaseAll() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sounds.clear();
  s.streams.clear();
}

}  // namespace engine::mixer
