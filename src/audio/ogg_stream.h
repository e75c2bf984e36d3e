#pragma once
// The decoder of one Ogg Vorbis music file, over the engine's decoder family. It knows no
// codec: it opens, reads whole blocks, seeks and closes, with the result codes the music
// player relies on.
#include <memory>
#include <string>

#include "engine/stream.h"
#include "engine/types.h"

class OggStream {
 public:
  OggStream() = default;
  virtual ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Makes a stream and opens `path` (from disk under the data root); null with the code of
  // the failed open in *error.
  static std::unique_ptr<OggStream> create(const std::string& path, int* error);

  // 0; -1 when the file cannot be opened; -2 when it is no Ogg Vorbis stream, has no
  // samples or is not 44,100 Hz stereo (logged; the file is closed again).
  virtual int open(const std::string& path);
  // The fixed format of every music file: 44,100 Hz, 16-bit, stereo. 0, or -3 when not open.
  virtual int getFormat(engine::stream::Format* out) const;
  // Decodes until `bytes` bytes are produced or the stream ends: the count (less than
  // `bytes` only at the end), -1 on a decoding error, -3 when not open. A stream that ends
  // before the length its pages announce has lost bytes: that is a decoding error too.
  virtual int read(void* buffer, int bytes);
  // To sample frame `sample`: 0; -5 at or past the end or when the seek fails; -3 when not open.
  virtual int seek(long long sample);
  // 0; -9 when the decoder reports a failure; -3 when not open.
  virtual int close();

  bool isOpen() const { return decoder_ != engine::kNone; }
  long long totalSamples() const { return totalSamples_; }

 private:
  engine::Handle decoder_ = engine::kNone;
  long long totalSamples_ = 0;
  long long position_ = 0;  // the next sample frame read gives
};
