// The looping stream buffer of the music player, mixed with the sound effects.
#include "engine/stream.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/log.h"
#include "engine/audio/mixer.h"
#include "engine/thread.h"

namespace engine::stream {
namespace {

// Large enough for any music buffer; keeps a wrong size from taking all memory.
constexpr int kMaxBytes = 16 * 1024 * 1024;

// Copies [offset, offset + bytes) between the two sample arrays, wrapping at the end.
void copyRegion(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& from, int offset, int bytes,
                int size) {
  // Offsets and lengths count bytes while the arrays hold 16-bit samples, hence the byte pointers.
  auto* dst = reinterpret_cast<std::uint8_t*>(to.data());
  const auto* src = reinterpret_cast<const std::uint8_t*>(from.data());
  // With size 16, offset 12 and bytes 8, `first` is 4: bytes 12..15 are copied here, and the
  // remaining 4 go to 0..3 below. Callers guarantee offset < size and bytes <= size, so one wrap
  // is enough.
  int first = std::min(bytes, size - offset);
  std::memcpy(dst + offset, src + offset, static_cast<std::size_t>(first));
  if (bytes > first) std::memcpy(dst, src, static_cast<std::size_t>(bytes - first));
}

// Runs before any check in lock(), so a refused lock leaves null pointers and zero lengths in
// whichever outputs the caller supplied.
void clearParts(void** part1, int* bytes1, void** part2, int* bytes2) {
  if (part1) *part1 = nullptr;
  if (bytes1) *bytes1 = 0;
  if (part2) *part2 = nullptr;
  if (bytes2) *bytes2 = 0;
}

}  // namespace

Handle create(const Format& format, int bytes) {
  if (format.sampleRate != 44100 || format.channels != 2 || format.bitsPerSample != 16) {
    log("stream: only 44100 Hz stereo 16-bit is supported (asked %d Hz, %d channels, %d bits)", format.sampleRate,
        format.channels, format.bitsPerSample);
    return kNone;
  }
  // Whole frames only: 8 bytes are 4 samples, or 2 stereo frames. The upper limit is checked
  // before anything is allocated.
  if (bytes <= 0 || bytes > kMaxBytes || bytes % mixer::kBytesPerFrame != 0) {
    log("stream: bad buffer size %d (a positive multiple of 4 up to %d)", bytes, kMaxBytes);
    return kNone;
  }
  auto stream = std::make_unique<mixer::Stream>();
  // Zero samples are silence, so a stream played before its first unlock() is silent. Both arrays
  // get their full size here; lock() hands out pointers into `staging`, so resizing it later would
  // invalidate them.
  stream->samples.assign(static_cast<std::size_t>(bytes / 2), 0);
  stream->staging.assign(static_cast<std::size_t>(bytes / 2), 0);
  stream->sizeBytes = bytes;
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return mixer::addStream(s, std::move(stream));
}

// Hands out a region as one part, or as two when it runs past the end of the buffer. The mutex is
// released on return; what lasts until unlock() is the `locked` flag, so the mixer keeps playing
// from `samples` while the caller writes.
bool lock(Handle buffer, int offset, int bytes, void** part1, int* bytes1, void** part2, int* bytes2) {
  clearParts(part1, bytes1, part2, bytes2);
  if (part1 == nullptr || bytes1 == nullptr) return false;
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  mixer::Stream* st = mixer::findStream(s, buffer);
  // One region at a time: a second lock() fails until unlock() has run, because the stream
  // remembers just one offset and length.
  if (st == nullptr || st->locked) return false;
  const int size = st->sizeBytes;
  // A request for the whole buffer is allowed from any valid offset; it then wraps unless the
  // offset is 0.
  if (offset < 0 || offset >= size || bytes <= 0 || bytes > size) return false;
  int first = std::min(bytes, size - offset);
  // A wrapping request needs somewhere to report its second part. It is refused here, before the
  // stream's state has changed.
  if (bytes > first && (part2 == nullptr || bytes2 == nullptr)) return false;
  // The caller writes a private copy of the region; unlock() publishes it.
  copyRegion(st->staging, st->samples, offset, bytes, size);
  auto* base = reinterpret_cast<std::uint8_t*>(st->staging.data());
  *part1 = base + offset;
  *bytes1 = first;
  // The second part starts at the beginning of the buffer. For 16 bytes locked at offset 24 of 32,
  // part 1 is 8 bytes at 24 and part 2 is 8 bytes at 0.
  if (bytes > first) {
    *part2 = base;
    *bytes2 = bytes - first;
  }
  st->locked = true;
  // unlock() receives only the handle, so the region to publish is kept here.
  st->lockOffset = offset;
  st->lockBytes = bytes;
  return true;
}

void unlock(Handle buffer) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  mixer::Stream* st = mixer::findStream(s, buffer);
  if (st == nullptr || !st->locked) return;
  // The whole locked region is copied, however much of it the caller wrote. Bytes left untouched
  // keep their old sound because lock() filled `staging` from `samples` first. Holding the mutex
  // keeps mix() from reading a half-copied region.
  copyRegion(st->samples, st->staging, st->lockOffset, st->lockBytes, st->sizeBytes);
  st->locked = false;
}

// Unlike sound::play(), this does not rewind: `position` stays where stop() left it, so the pair
// acts as pause and resume.
void play(Handle buffer) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  if (mixer::Stream* st = mixer::findStream(s, buffer)) st->playing = true;
}

void stop(Handle buffer) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  if (mixer::Stream* st = mixer::findStream(s, buffer)) st->playing = false;
}

bool playing(Handle buffer) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  mixer::Stream* st = mixer::findStream(s, buffer);
  return st != nullptr && st->playing;
}

void setVolume(Handle buffer, int hundredthsDb) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  if (mixer::Stream* st = mixer::findStream(s, buffer)) {
    // The clamped value is what volume() reports later: setting 500 reads back as 0, and -12000 as
    // -10000, which is silence.
    st->hundredthsDb = std::clamp(hundredthsDb, -10000, 0);
    st->gain = mixer::gainForHundredthsDb(st->hundredthsDb);
  }
}

// An unknown handle gives 0, the same answer as a stream at full volume.
int volume(Handle buffer) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  mixer::Stream* st = mixer::findStream(s, buffer);
  return st != nullptr ? st->hundredthsDb : 0;
}

// Replaces the earlier offsets and event under one lock, so the mixer cannot pair old offsets with
// a new event. The event is kept as a bare pointer and stays the caller's to free.
void setNotifications(Handle buffer, const std::vector<int>& offsets, Event* event) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  mixer::Stream* st = mixer::findStream(s, buffer);
  if (st == nullptr) return;
  st->notifyOffsets.clear();
  for (int offset : offsets) {
    // In a 16-byte buffer, offsets 0..15 are kept and 16 is dropped with a log line. Order and
    // duplicates are preserved.
    if (offset >= 0 && offset < st->sizeBytes) st->notifyOffsets.push_back(offset);
    else log("stream: notification offset %d outside the %d-byte buffer ignored", offset, st->sizeBytes);
  }
  st->event = event;
}

// A snapshot in bytes: the mixer may advance as soon as the mutex is released.
int position(Handle buffer) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  mixer::Stream* st = mixer::findStream(s, buffer);
  return st != nullptr ? st->position : 0;
}

// Frees `staging` too, so pointers obtained from lock() end here, and a region not yet unlocked is
// discarded.
void release(Handle buffer) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> guard(s.mutex);
  if (buffer >= 0 && static_cast<std::size_t>(buffer) < s.streams.size())
    s.streams[static_cast<std::size_t>(buffer)].reset();
}

}  // namespace engine::stream
