// vorbisfile behind the Decoder interface, with its callbacks over a standard file or memory.
#include "engine/audio/vorbis/decoder.h"

#include <algorithm>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace engine::vorbis::detail {
namespace {

// The texts are string literals, so the reason handed to a caller stays valid after the refused
// decoder is destroyed.
const char* describe(int error) {
  switch (error) {
    case OV_EREAD: return "a read from the file failed";
    case OV_ENOTVORBIS: return "no Vorbis data";
    case OV_EVERSION: return "unknown Vorbis version";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EFAULT: return "internal decoder fault";
    default: return "not an Ogg Vorbis stream";
  }
}

// The standard file functions, as vorbisfile calls them.
size_t fileRead(void* ptr, size_t size, size_t count, void* source) {
  return std::fread(ptr, size, count, static_cast<std::FILE*>(source));
}
int fileSeek(void* source, ogg_int64_t offset, int whence) {
  return std::fseek(static_cast<std::FILE*>(source), static_cast<long>(offset), whence);
}
// vorbisfile calls this from ov_clear(), which is how closing a decoder also closes its file.
int fileClose(void* source) { return std::fclose(static_cast<std::FILE*>(source)); }
long fileTell(void* source) { return std::ftell(static_cast<std::FILE*>(source)); }

// A view of the caller's bytes, not a copy. `position` never exceeds `size`; memoryRead() relies
// on that, since its unsigned subtraction would otherwise wrap.
struct Memory {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
};

size_t memoryRead(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  // Besides matching fread, this keeps the division below from dividing by zero.
  if (size == 0 || count == 0) return 0;
  // Only whole items are delivered: with 10 bytes left, size 4 and count 5, two items (8 bytes)
  // are copied and 2 is returned.
  const std::size_t items = std::min(count, (m->size - m->position) / size);
  std::memcpy(ptr, m->data + m->position, items * size);
  m->position += items * size;
  return items;
}
int memorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->position)
                                                                  : static_cast<ogg_int64_t>(m->size);
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  // Compares the offset with the room on each side instead of computing base + offset first, which
  // could overflow. With size 100 and position 40, SEEK_CUR accepts -40..60. Landing exactly on
  // the end is allowed; the next read then returns 0.
  if (offset < -base || offset > static_cast<ogg_int64_t>(m->size) - base) return -1;
  m->position = static_cast<std::size_t>(base + offset);
  return 0;
}
// Must leave its argument alone: when a MemoryDecoder is destroyed while open, its `memory` member
// is already gone by the time the base destructor reaches ov_clear().
int memoryClose(void*) { return 0; }
long memoryTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->position); }

class VorbisFileDecoder : public Decoder {
 public:
  ~VorbisFileDecoder() override { close(); }

  // `source` stays with the caller when this fails (vorbisfile does not close it then).
  int open(void* source, ov_callbacks callbacks, const char** reason) {
    // The null pointer and 0 tell vorbisfile that no bytes were read from the source beforehand.
    const int r = ov_open_callbacks(source, &file_, nullptr, 0, callbacks);
    if (r != 0) {
      if (reason) *reason = describe(r);
      return kNotVorbis;
    }
    open_ = true;
    // For ov_info, -1 means the current logical stream; for ov_pcm_total it means the sum over all
    // of them.
    const vorbis_info* vi = ov_info(&file_, -1);
    const ogg_int64_t total = ov_pcm_total(&file_, -1);
    if (vi == nullptr) {
      close();
      if (reason) *reason = describe(OV_EBADHEADER);
      return kNotVorbis;
    }
    info_.sampleRate = static_cast<int>(vi->rate);
    info_.channels = vi->channels;
    // A negative total is an error code, as for a source that cannot seek. It becomes 0, which
    // makes seek() refuse every position.
    info_.totalSamples = total > 0 ? total : 0;
    return kOpened;
  }

  // One call may return fewer bytes than asked long before the end, so callers loop until they
  // have enough or get 0.
  int read(void* buffer, int bytes) override {
    if (!open_ || buffer == nullptr || bytes < 0) return -1;
    if (bytes == 0) return 0;
    int section = 0;
    // Little-endian, 16-bit words, signed.
    const long n = ov_read(&file_, static_cast<char*>(buffer), bytes, 0, 2, 1, &section);
    return n < 0 ? -1 : static_cast<int>(n);
  }

  bool seek(std::int64_t sample) override {
    // Samples count per channel, not per value: in a stereo stream of 1000 samples, 999 is the
    // last valid target and 1000 is refused.
    if (!open_ || sample < 0 || sample >= info_.totalSamples) return false;
    return ov_pcm_seek(&file_, sample) == 0;
  }

  bool close() override {
    if (!open_) return false;
    // Cleared first, so ov_clear() runs once per open: a second close(), or the destructor after a
    // close(), finds nothing to do.
    open_ = false;
    return ov_clear(&file_) == 0;
  }

 protected:
  OggVorbis_File file_{};
  bool open_ = false;
};

// vorbisfile keeps the address of `memory` as its source, so the object must not move while open;
// openMemory() creates it on the heap for that.
class MemoryDecoder : public VorbisFileDecoder {
 public:
  Memory memory;
};

}  // namespace

std::unique_ptr<Decoder> openFile(std::FILE* file, int* code, const char** reason) {
  *code = kNotVorbis;
  if (file == nullptr) return nullptr;
  auto decoder = std::make_unique<VorbisFileDecoder>();
  // The order is fixed by ov_callbacks: read, seek, close, tell.
  const ov_callbacks callbacks{fileRead, fileSeek, fileClose, fileTell};
  *code = decoder->open(file, callbacks, reason);
  if (*code != kOpened) {
    std::fclose(file);
    return nullptr;
  }
  return decoder;
}

std::unique_ptr<Decoder> openMemory(const std::uint8_t* data, std::size_t size, int* code, const char** reason) {
  auto decoder = std::make_unique<MemoryDecoder>();
  // A null pointer gets size 0 whatever the caller passed, so reads deliver nothing and the open
  // is refused.
  decoder->memory = Memory{data, data ? size : 0, 0};
  const ov_callbacks callbacks{memoryRead, memorySeek, memoryClose, memoryTell};
  *code = decoder->open(&decoder->memory, callbacks, reason);
  if (*code != kOpened) return nullptr;
  return decoder;
}

}  // namespace engine::vorbis::detail
