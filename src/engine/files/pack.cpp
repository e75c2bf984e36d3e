#include "engine/files/pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <physfs.h>
#include <zlib.h>

#include "engine/files/pack_check.h"
#include "engine/log.h"

namespace engine::detail::pack {

const char* lastError() {
  const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
  return text ? text : "unknown error";
}

namespace {

constexpr const char* kScanName = "scanned-archive.zip";
constexpr const char* kScanPoint = "/.scanned-archive";
// Skipped entries named one by one in the log; the rest are counted.
constexpr std::size_t kSkipsNamed = 8;

// Where a view's first bytes come from: the pack file or bytes in memory (the scanner's).
struct Source {
  const std::uint8_t* memory = nullptr;
  int fd = -1;
  std::uint64_t size = 0;
  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  ~Source() {
    if (fd >= 0) ::close(fd);
  }
  bool readAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
    if (offset > size || length > size - offset) return false;
    if (memory) {
      std::memcpy(out, memory + offset, length);
      return true;
    }
    while (length > 0) {
      const ssize_t got = ::pread(fd, out, length, off_t(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      out += got;
      offset += std::uint64_t(got);
      length -= std::size_t(got);
    }
    return true;
  }
};

// The archive PhysFS mounts: the source's first keepBytes, then the checked tail
// (pack_check.h). Shared by a stream and its duplicates, which only keep a position.
struct View {
  std::unique_ptr<Source> source;
  std::uint64_t keepBytes = 0;
  std::vector<std::uint8_t> tail;
  std::uint64_t size() const { return keepBytes + tail.size(); }
};

struct ViewStream {
  std::shared_ptr<const View> view;
  std::uint64_t position = 0;
};

PHYSFS_Io* makeViewIo(std::shared_ptr<const View> view);

ViewStream& streamOf(PHYSFS_Io* io) { return *static_cast<ViewStream*>(io->opaque); }

PHYSFS_sint64 viewRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
  ViewStream& s = streamOf(io);
  const View& v = *s.view;
  auto* out = static_cast<std::uint8_t*>(buffer);
  const std::uint64_t n = std::min<std::uint64_t>(length, v.size() - s.position);
  std::uint64_t done = 0;
  if (s.position < v.keepBytes) {
    const std::uint64_t fromSource = std::min<std::uint64_t>(n, v.keepBytes - s.position);
    if (!v.source->readAt(s.position, std::size_t(fromSource), out)) return -1;
    done = fromSource;
  }
  if (done < n) std::memcpy(out + done, v.tail.data() + (s.position + done - v.keepBytes), std::size_t(n - done));
  s.position += n;
  return PHYSFS_sint64(n);
}

PHYSFS_sint64 viewWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) { return -1; }

int viewSeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
  ViewStream& s = streamOf(io);
  if (offset > s.view->size()) return 0;
  s.position = offset;
  return 1;
}

PHYSFS_sint64 viewTell(PHYSFS_Io* io) { return PHYSFS_sint64(streamOf(io).position); }
PHYSFS_sint64 viewLength(PHYSFS_Io* io) { return PHYSFS_sint64(streamOf(io).view->size()); }
PHYSFS_Io* viewDuplicate(PHYSFS_Io* io) { return makeViewIo(streamOf(io).view); }
int viewFlush(PHYSFS_Io*) { return 1; }

void viewDestroy(PHYSFS_Io* io) {
  delete static_cast<ViewStream*>(io->opaque);
  delete io;
}

PHYSFS_Io* makeViewIo(std::shared_ptr<const View> view) {
  auto* io = new PHYSFS_Io{};
  io->version = 0;
  io->opaque = new ViewStream{std::move(view), 0};
  io->read = viewRead;
  io->write = viewWrite;
  io->seek = viewSeek;
  io->tell = viewTell;
  io->length = viewLength;
  io->duplicate = viewDuplicate;
  io->flush = viewFlush;
  io->destroy = viewDestroy;
  return io;
}

using Digests = std::unordered_map<std::string, EntryDigest>;

// The pack mounted for the game: its name as PhysFS knows the archive (what getRealDir
// gives for its entries), its name for the log and the CRC of each entry.
struct MountedPack {
  std::mutex mutex;
  std::string archive;
  std::string name;
  Digests digests;
};

MountedPack& mountedPack() {
  static MountedPack m;
  return m;
}

std::uint32_t crcOf(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  return std::uint32_t(crc32_z(crc, data, size));
}

// Checks the source's archive and mounts the approved view of it at `mountPoint`. Logs what
// it skips or refuses when `name` is given (the pack's own name, never its directory). The
// CRCs of the entries go to `digests`.
bool mountChecked(std::unique_ptr<Source> source, const char* archiveName, const char* mountPoint, int append,
                  const std::string* name, Digests& digests) {
  const Source& src = *source;
  CheckedArchive checked =
      checkArchive(src.size, [&src](std::uint64_t offset, std::size_t length, std::uint8_t* out) {
        return src.readAt(offset, length, out);
      });
  if (!checked.usable) {
    if (name) log("files: the pack %s is damaged and ignored (%s); loose files only", name->c_str(), checked.refusal.c_str());
    return false;
  }
  if (name) {
    for (std::size_t i = 0; i < checked.skipped.size() && i < kSkipsNamed; ++i)
      log("files: the pack %s entry %s is skipped: %s", name->c_str(), checked.skipped[i].name.c_str(),
          checked.skipped[i].why.c_str());
    if (checked.skipped.size() > kSkipsNamed)
      log("files: the pack %s has %zu more entries skipped", name->c_str(), checked.skipped.size() - kSkipsNamed);
  }
  auto view = std::make_shared<View>();
  view->source = std::move(source);
  view->keepBytes = checked.keepBytes;
  view->tail = std::move(checked.tail);
  PHYSFS_Io* io = makeViewIo(std::move(view));
  // A refused stream stays ours to destroy.
  if (!PHYSFS_mountIo(io, archiveName, mountPoint, append)) {
    viewDestroy(io);
    if (name) log("files: the pack %s is damaged and ignored (%s); loose files only", name->c_str(), lastError());
    return false;
  }
  digests = std::move(checked.digests);
  return true;
}

}  // namespace

bool mount(const std::string& rootDirectory, const std::string& name) {
  forgetMounted();
  const std::string osPath = rootDirectory + name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(osPath, error)) {
    log("files: no pack %s, loose files only", name.c_str());
    return false;
  }
  auto source = std::make_unique<Source>();
  // Not blocking on open, and checked again once open, in case the name was swapped for a
  // FIFO or a device in between.
  source->fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (source->fd < 0 || ::fstat(source->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log("files: the pack %s cannot be opened (%s); loose files only", name.c_str(), std::strerror(errno ? errno : EINVAL));
    return false;
  }
  source->size = std::uint64_t(st.st_size);
  Digests digests;
  if (!mountChecked(std::move(source), osPath.c_str(), nullptr, 1, &name, digests)) return false;
  MountedPack& m = mountedPack();
  std::lock_guard lock(m.mutex);
  m.archive = osPath;
  m.name = name;
  m.digests = std::move(digests);
  return true;
}

void forgetMounted() {
  MountedPack& m = mountedPack();
  std::lock_guard lock(m.mutex);
  m.archive.clear();
  m.name.clear();
  m.digests.clear();
}

bool intactIfPacked(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::uint32_t expected = 0;
  std::string pack;
  {
    MountedPack& m = mountedPack();
    std::lock_guard lock(m.mutex);
    if (m.archive.empty()) return true;
    const char* from = PHYSFS_getRealDir(name.c_str());
    if (!from || m.archive != from) return true;
    const auto it = m.digests.find(name);
    if (it == m.digests.end()) return true;
    expected = it->second.crc32;
    pack = m.name;
  }
  const std::uint32_t actual = crcOf(0, data, size);
  if (actual == expected) return true;
  log("files: the pack %s entry %s is damaged (CRC-32 %08x, its directory says %08x) and is not read", pack.c_str(),
      name.c_str(), unsigned(actual), unsigned(expected));
  return false;
}

namespace {

// The bytes of an entry read whole, or 0 when they do not match the CRC its record gives.
long long readWhole(const std::string& path, const Digests& digests) {
  PHYSFS_File* f = PHYSFS_openRead(path.c_str());
  if (!f) return 0;
  long long total = 0;
  std::uint32_t crc = crcOf(0, nullptr, 0);
  std::vector<std::uint8_t> chunk(64 * 1024);
  for (;;) {
    const PHYSFS_sint64 got = PHYSFS_readBytes(f, chunk.data(), chunk.size());
    if (got <= 0) break;
    crc = crcOf(crc, chunk.data(), std::size_t(got));
    total += got;
  }
  PHYSFS_close(f);
  // The entry's name inside the archive: the path below the scan's mount point.
  const auto it = digests.find(path.substr(std::strlen(kScanPoint) + 1));
  return it == digests.end() || it->second.crc32 == crc ? total : 0;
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
  auto source = std::make_unique<Source>();
  source->memory = data;
  source->size = size;
  Digests digests;
  if (!mountChecked(std::move(source), kScanName, kScanPoint, 0, nullptr, digests)) return -1;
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
        total += readWhole(child, digests);
      }
    }
  }
  PHYSFS_unmount(kScanName);
  return total;
}

}  // namespace engine::detail::pack
