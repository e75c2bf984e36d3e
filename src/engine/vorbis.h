#pragma once
// Ogg Vorbis decoding for the music player. Files are read straight from disk under the
// data root with the standard file functions (never from the pack) and decoded to signed
// 16-bit little-endian interleaved PCM. A decoder is used by one thread at a time;
// different decoders may be used on different threads.
#include <cstdint>
#include <string_view>

#include "engine/types.h"

namespace engine::vorbis {

// Results of open.
inline constexpr int kOpened = 0;
inline constexpr int kCannotOpen = -1;  // the file is missing or unreadable
inline constexpr int kNotVorbis = -2;   // the decoder refused the bytes; the file is closed again

struct Info {
  int sampleRate = 0;
  int channels = 0;
  std::int64_t totalSamples = 0;  // PCM sample frames (per channel) of the whole stream
};

// kOpened with a decoder in *decoder, or one of the codes above with *decoder = kNone.
// Every failure is logged with the path and the reason.
int open(std::string_view path, Handle* decoder);
// False for a handle that names no decoder.
bool info(Handle decoder, Info* out);
// One decoding step: up to `bytes` bytes of PCM (often fewer; whole sample frames),
// 0 at the end of the stream, -1 on a decoding error or for a handle that names nothing.
int read(Handle decoder, void* buffer, int bytes);
// Moves to PCM sample frame `sample`; false when it is outside the stream or the seek fails.
bool seek(Handle decoder, std::int64_t sample);
// Releases the decoder and closes its file; false when the handle names nothing or the
// decoder reports a failure (the handle is dead either way).
bool close(Handle decoder);

}  // namespace engine::vorbis
