#include "engine/files/pack.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <physfs.h>

#include "engine/log.h"

namespace engine::detail::pack {

const char* lastError() {
  const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
  return text ? text : "unknown error";
}

bool mount(const std::string& rootDirectory, const std::string& name) {
  const std::string osPath = rootDirectory + name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(osPath, error)) {
    log("files: no pack %s, loose files only", name.c_str());
    return false;
  }
  if (!PHYSFS_mount(osPath.c_str(), nullptr, 1)) {
    log("files: the pack %s is damaged and ignored (%s); loose files only", name.c_str(), lastError());
    return false;
  }
  return true;
}

namespace {

constexpr const char* kScanName = "scanned-archive.zip";
constexpr const char* kScanPoint = "/.scanned-archive";

// Bytes in memory as a PhysFS stream. PHYSFS_mountMemory of the PhysFS we build on loses
// its own stream at unmount; with a stream of ours, unmounting destroys it.
struct MemoryStream {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};

PHYSFS_Io* makeMemoryIo(const std::uint8_t* data, std::size_t size, std::size_t position);

MemoryStream& streamOf(PHYSFS_Io* io) { return *static_cast<MemoryStream*>(io->opaque); }

PHYSFS_sint64 memoryRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
  MemoryStream& m = streamOf(io);
  const std::size_t left = m.size - m.position;
  const std::size_t n = length < left ? static_cast<std::size_t>(length) : left;
  if (n > 0) std::memcpy(buffer, m.data + m.position, n);
  m.position += n;
  return static_cast<PHYSFS_sint64>(n);
}

PHYSFS_sint64 memoryWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) { return -1; }

int memorySeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
  MemoryStream& m = streamOf(io);
  if (offset > m.size) return 0;
  m.position = static_cast<std::size_t>(offset);
  return 1;
}

PHYSFS_sint64 memoryTell(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(streamOf(io).position); }
PHYSFS_sint64 memoryLength(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(streamOf(io).size); }

PHYSFS_Io* memoryDuplicate(PHYSFS_Io* io) {
  const MemoryStream& m = streamOf(io);
  return makeMemoryIo(m.data, m.size, 0);
}

int memoryFlush(PHYSFS_Io*) { return 1; }

void memoryDestroy(PHYSFS_Io* io) {
  delete static_cast<MemoryStream*>(io->opaque);
  delete io;
}

PHYSFS_Io* makeMemoryIo(const std::uint8_t* data, std::size_t size, std::size_t position) {
  auto* io = new PHYSFS_Io{};
  io->version = 0;
  io->opaque = new MemoryStream{data, size, position};
  io->read = memoryRead;
  io->write = memoryWrite;
  io->seek = memorySeek;
  io->tell = memoryTell;
  io->length = memoryLength;
  io->duplicate = memoryDuplicate;
  io->flush = memoryFlush;
  io->destroy = memoryDestroy;
  return io;
}

long long readWhole(const std::string& path) {
  PHYSFS_File* f = PHYSFS_openRead(path.c_str());
  if (!f) return 0;
  long long total = 0;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const PHYSFS_sint64 got = PHYSFS_readBytes(f, chunk.data(), chunk.size());
    if (got <= 0) break;
    total += got;
  }
  PHYSFS_close(f);
  return total;
}

PHYSFS_EnumerateCallbackResult collect(void* data, const char* dir, const char* name) {
  // A damaged archive can list a name that is empty ("a//b") or "." or "..": following
  // such a name would walk the same directory for ever.
  if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return PHYSFS_ENUM_OK;
  auto* names = static_cast<std::vector<std::string>*>(data);
  names->push_back(std::string(dir) + "/" + name);
  return PHYSFS_ENUM_OK;
}

}  // namespace

long long readEveryEntry(const std::uint8_t* data, std::size_t size) {
  if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) return -1;
  if (!data || size == 0) return -1;
  PHYSFS_Io* io = makeMemoryIo(data, size, 0);
  // A refused stream stays ours to destroy.
  if (!PHYSFS_mountIo(io, kScanName, kScanPoint, 0)) {
    memoryDestroy(io);
    return -1;
  }
  long long total = 0;
  // Walk the tree with a list of its own rather than recursion: a zip may nest names deeply.
  std::vector<std::string> pending{kScanPoint};
  std::set<std::string> seen{kScanPoint};
  while (!pending.empty()) {
    const std::string dir = std::move(pending.back());
    pending.pop_back();
    std::vector<std::string> children;
    PHYSFS_enumerate(dir.c_str(), collect, &children);
    for (std::string& child : children) {
      PHYSFS_Stat st;
      if (!PHYSFS_stat(child.c_str(), &st)) continue;
      if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) {
        if (seen.insert(child).second) pending.push_back(std::move(child));
      } else {
        total += readWhole(child);
      }
    }
  }
  PHYSFS_unmount(kScanName);
  return total;
}

}  // namespace engine::detail::pack
