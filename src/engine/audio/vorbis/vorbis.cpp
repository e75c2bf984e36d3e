// The decoder family: Ogg Vorbis files under the data root, addressed by handles.
#include "engine/vorbis.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/log.h"
#include "engine/audio/vorbis/decoder.h"
#include "engine/core/handle_table.h"
#include "engine/files/file_internal.h"

namespace engine::vorbis {
namespace {

struct Decoders {
  // Guards the table only: the decoding itself runs outside it, each decoder on one thread.
  std::mutex mutex;
  engine::detail::HandleTable<detail::Decoder> table;
};

// Never destroyed: a music player stopped by its own destructor at program exit still
// closes its decoders here, whatever the order of the static destructors.
Decoders& decoders() {
  static Decoders* d = new Decoders;
  return *d;
}

detail::Decoder* find(Handle h) {
  Decoders& d = decoders();
  std::lock_guard lock(d.mutex);
  return d.table.get(h);
}

}  // namespace

int open(std::string_view path, Handle* decoder) {
  if (decoder) *decoder = kNone;
  const auto name = engine::detail::normalizeDataPath(path);
  if (!name || decoder == nullptr) {
    log("music: %.*s is no data path", int(path.size()), path.data());
    return kCannotOpen;
  }
  // The data root is the current directory.
  std::FILE* file = std::fopen(name->c_str(), "rb");
  if (file == nullptr) {
    log("music: cannot open %s (%s)", name->c_str(), std::strerror(errno));
    return kCannotOpen;
  }
  int code = kNotVorbis;
  const char* reason = "not an Ogg Vorbis stream";
  auto opened = detail::openFile(file, &code, &reason);
  if (!opened) {
    log("music: %s refused: %s", name->c_str(), reason);
    return code;
  }
  Decoders& d = decoders();
  std::lock_guard lock(d.mutex);
  *decoder = d.table.add(std::move(opened));
  return kOpened;
}

bool info(Handle decoder, Info* out) {
  detail::Decoder* dec = find(decoder);
  if (dec == nullptr || out == nullptr) return false;
  *out = dec->info();
  return true;
}

int read(Handle decoder, void* buffer, int bytes) {
  detail::Decoder* dec = find(decoder);
  return dec ? dec->read(buffer, bytes) : -1;
}

bool seek(Handle decoder, std::int64_t sample) {
  detail::Decoder* dec = find(decoder);
  return dec != nullptr && dec->seek(sample);
}

bool close(Handle decoder) {
  std::unique_ptr<detail::Decoder> dec;
  {
    Decoders& d = decoders();
    std::lock_guard lock(d.mutex);
    dec = d.table.take(decoder);
  }
  return dec != nullptr && dec->close();
}

}  // namespace engine::vorbis
