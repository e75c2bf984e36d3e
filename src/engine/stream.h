#pragma once
// A looping stream buffer for music: the caller fills regions by lock/unlock and is
// woken by position notifications.
#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace engine {
class Event;
}

namespace engine::stream {

struct Format {
  int sampleRate = 44100;
  int channels = 2;
  int bitsPerSample = 16;
};

// A silent buffer of `bytes` bytes (a whole number of sample frames).
Handle create(const Format& format, int bytes);
// Gives up to two pointers for [offset, offset + bytes) wrapping at the end of the buffer.
bool lock(Handle buffer, int offset, int bytes, void** part1, int* bytes1, void** part2, int* bytes2);
void unlock(Handle buffer);
// Plays in a loop from the current position.
void play(Handle buffer);
void stop(Handle buffer);
bool playing(Handle buffer);
// Hundredths of a decibel: 0 is full volume, -10000 silence.
void setVolume(Handle buffer, int hundredthsDb);
int volume(Handle buffer);
// When the play position passes one of the byte offsets, `event` is signalled.
void setNotifications(Handle buffer, const std::vector<int>& offsets, Event* event);
int position(Handle buffer);
void release(Handle buffer);

}  // namespace engine::stream
