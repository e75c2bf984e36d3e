// Read streams over data files, for decoders that pull their bytes through callbacks
// (possibly on a worker thread).
#include <memory>
#include <mutex>

#include <physfs.h>

#include "engine/log.h"
#include "engine/file.h"
#include "engine/files/file_internal.h"
#include "engine/core/handle_table.h"

namespace engine {
namespace detail {
namespace {

// Owns its PhysFS file: destroying the Stream closes it.
struct Stream {
  PHYSFS_File* file = nullptr;
  ~Stream() {
    if (file) PHYSFS_close(file);
  }
};

// The one mutex stays held during the PhysFS calls too, so a close on another thread cannot free a
// Stream in the middle of a read. Reads of different streams therefore wait for each other.
struct Streams {
  std::mutex mutex;
  HandleTable<Stream> table;
};

Streams& streams() {
  static Streams s;
  return s;
}

}  // namespace

// startFiles and stopFiles call this before PHYSFS_deinit, so that the files are closed while
// PhysFS still runs.
void closeAllStreams() {
  Streams& s = streams();
  std::lock_guard lock(s.mutex);
  s.table.clear();
}

}  // namespace detail

namespace file {
using detail::streams;

Handle open(std::string_view path) {
  const auto name = detail::normalizeDataPath(path);
  if (!name) {
    log("files: %.*s is no data path", int(path.size()), path.data());
    return kNone;
  }
  if (!PHYSFS_isInit() || !detail::mayOpenDataFile(*name)) return kNone;
  PHYSFS_File* f = PHYSFS_openRead(name->c_str());
  if (!f) return kNone;
  // From here the Stream owns the file. The lock is taken only to add it, so a slow open does not
  // hold up reads.
  auto stream = std::make_unique<detail::Stream>();
  stream->file = f;
  auto& s = streams();
  std::lock_guard lock(s.mutex);
  return s.table.add(std::move(stream));
}

long long read(Handle stream, void* buffer, std::size_t bytes) {
  auto& s = streams();
  std::lock_guard lock(s.mutex);
  detail::Stream* st = s.table.get(stream);
  if (!st || (!buffer && bytes > 0)) return -1;
  // Asking an open stream for zero bytes gives 0 even with a null buffer.
  if (bytes == 0) return 0;
  const PHYSFS_sint64 got = PHYSFS_readBytes(st->file, buffer, bytes);
  return got < 0 ? -1 : static_cast<long long>(got);
}

bool seek(Handle stream, long long offset) {
  auto& s = streams();
  std::lock_guard lock(s.mutex);
  detail::Stream* st = s.table.get(stream);
  if (!st || offset < 0) return false;
  const PHYSFS_sint64 length = PHYSFS_fileLength(st->file);
  // The end itself is allowed: with 100 bytes, 100 passes and 101 fails. When the length is
  // unknown (negative), PHYSFS_seek alone decides.
  if (length >= 0 && offset > length) return false;
  return PHYSFS_seek(st->file, static_cast<PHYSFS_uint64>(offset)) != 0;
}

long long tell(Handle stream) {
  auto& s = streams();
  std::lock_guard lock(s.mutex);
  detail::Stream* st = s.table.get(stream);
  return st ? static_cast<long long>(PHYSFS_tell(st->file)) : -1;
}

long long size(Handle stream) {
  auto& s = streams();
  std::lock_guard lock(s.mutex);
  detail::Stream* st = s.table.get(stream);
  // An open stream whose length PhysFS cannot tell gives -1 as well.
  return st ? static_cast<long long>(PHYSFS_fileLength(st->file)) : -1;
}

void close(Handle stream) {
  auto& s = streams();
  std::lock_guard lock(s.mutex);
  s.table.take(stream);
}

}  // namespace file
}  // namespace engine
