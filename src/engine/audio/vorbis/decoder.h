#pragma once
// One Ogg Vorbis decoder over vorbisfile, fed by callbacks: from a standard file (the game)
// or from memory (the fuzzer). Engine-internal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/vorbis.h"

namespace engine::vorbis::detail {

class Decoder {
 public:
  virtual ~Decoder() = default;
  // Decodes up to `bytes` bytes: the count, 0 at the end, -1 on a decoding error.
  virtual int read(void* buffer, int bytes) = 0;
  virtual bool seek(std::int64_t sample) = 0;
  // Releases vorbisfile's state (and the file); false when vorbisfile reports a failure.
  virtual bool close() = 0;
  const Info& info() const { return info_; }

 protected:
  Info info_;
};

// Takes `file` in every case (closes it when the decoder refuses it). `*code` is kOpened
// or kNotVorbis; `*reason` names vorbisfile's refusal.
std::unique_ptr<Decoder> openFile(std::FILE* file, int* code, const char** reason);
// Decodes `size` bytes at `data`, which must outlive the decoder.
std::unique_ptr<Decoder> openMemory(const std::uint8_t* data, std::size_t size, int* code, const char** reason);

}  // namespace engine::vorbis::detail
