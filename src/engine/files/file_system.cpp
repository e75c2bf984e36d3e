// The data files: the data root mounted first (loose files win), the pack behind it, and
// whole-file loads counted against the work area.
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <new>
#include <system_error>

#include <physfs.h>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/files/file_internal.h"
#include "engine/core/internal.h"
#include "engine/files/pack.h"

namespace engine {
namespace detail {
namespace {

struct WorkArea {
  std::mutex mutex;
  std::size_t capacity = 32u * 1024u * 1024u;
  std::size_t used = 0;
};

WorkArea& workArea() {
  static WorkArea w;
  return w;
}

// The data root as it was mounted (absolute, with a trailing slash): PhysFS names it so
// for a file it finds loose.
struct LooseRoot {
  std::mutex mutex;
  std::string mounted;
};

LooseRoot& looseRoot() {
  static LooseRoot r;
  return r;
}

void setLooseRoot(const std::string& mounted) {
  LooseRoot& r = looseRoot();
  std::lock_guard lock(r.mutex);
  r.mounted = mounted;
}

}  // namespace

bool mayOpenDataFile(const std::string& name) {
  std::string root;
  {
    LooseRoot& r = looseRoot();
    std::lock_guard lock(r.mutex);
    root = r.mounted;
  }
  // Where PhysFS would open the name from; finding it only stats, it opens nothing.
  const char* from = PHYSFS_getRealDir(name.c_str());
  if (!from || root.empty() || root != from) return true;
  // Links are followed, as PhysFS follows them. Whatever stat cannot see is left to PhysFS,
  // which fails to open it as well.
  struct stat st {};
  if (::stat((root + name).c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
  const char* what = S_ISDIR(st.st_mode)    ? "a directory"
                     : S_ISFIFO(st.st_mode) ? "a FIFO"
                     : S_ISSOCK(st.st_mode) ? "a socket"
                                            : "a device";
  // The line names the data path, never the root, like the pack's lines.
  log("files: %s is %s, not a regular file, and is refused", name.c_str(), what);
  return false;
}

void resetWorkArea(std::size_t capacity) {
  WorkArea& w = workArea();
  std::lock_guard lock(w.mutex);
  w.capacity = capacity;
  w.used = 0;
}

bool takeFromWorkArea(std::size_t bytes) {
  WorkArea& w = workArea();
  std::lock_guard lock(w.mutex);
  if (bytes > w.capacity - w.used) return false;
  w.used += bytes;
  return true;
}

void giveBackToWorkArea(std::size_t bytes) {
  WorkArea& w = workArea();
  std::lock_guard lock(w.mutex);
  // Blobs loaded before a restart may be freed after it: never go below zero.
  w.used -= bytes < w.used ? bytes : w.used;
}

bool startFiles(const AppSettings& settings) {
  std::error_code error;
  const std::string root = settings.dataRoot.empty() ? std::string("./") : settings.dataRoot;
  std::filesystem::current_path(root, error);
  if (error) {
    log("files: the data root %s cannot be entered (%s)", root.c_str(), error.message().c_str());
    return false;
  }
  // Appending an empty name leaves the trailing separator the mount and log paths need.
  const std::filesystem::path here = std::filesystem::current_path(error);
  const std::string absolute = (error ? std::filesystem::path(".") / "" : here / "").string();
  openLogFile(absolute);
  resetWorkArea(settings.workAreaBytes);

  if (PHYSFS_isInit()) {
    closeAllStreams();
    PHYSFS_deinit();
  }
  if (!PHYSFS_init(nullptr)) {
    log("files: PhysFS cannot start (%s)", pack::lastError());
    return false;
  }
  // Modders may link data in from elsewhere; paths with ".." are refused before PhysFS.
  PHYSFS_permitSymbolicLinks(1);
  if (!PHYSFS_mount(absolute.c_str(), nullptr, 1)) {
    log("files: the data root %s cannot be mounted (%s)", absolute.c_str(), pack::lastError());
    PHYSFS_deinit();
    return false;
  }
  setLooseRoot(absolute);
  if (!settings.packName.empty()) pack::mount(absolute, settings.packName);
  return true;
}

void stopFiles() {
  setLooseRoot({});
  pack::forgetMounted();
  closeAllStreams();
  if (PHYSFS_isInit()) PHYSFS_deinit();
  closeLogFile();
}

}  // namespace detail

namespace file {

Blob& Blob::operator=(Blob&& other) noexcept {
  if (this != &other) {
    Blob dropped(std::move(*this));
    data_ = other.data_;
    size_ = other.size_;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

Blob::~Blob() {
  if (!data_) return;
  delete[] data_;
  detail::giveBackToWorkArea(size_);
}

Blob load(std::string_view path) {
  const auto name = detail::normalizeDataPath(path);
  if (!name) {
    log("files: %.*s is no data path", int(path.size()), path.data());
    return {};
  }
  if (!PHYSFS_isInit() || !detail::mayOpenDataFile(*name)) return {};
  PHYSFS_File* f = PHYSFS_openRead(name->c_str());
  if (!f) return {};
  const PHYSFS_sint64 length = PHYSFS_fileLength(f);
  if (length < 0) {
    log("files: %s has no known length", name->c_str());
    PHYSFS_close(f);
    return {};
  }
  const auto bytes = static_cast<std::size_t>(length);
  if (static_cast<PHYSFS_uint64>(length) > SIZE_MAX || !detail::takeFromWorkArea(bytes)) {
    log("files: %s (%lld bytes) does not fit in the work area", name->c_str(), static_cast<long long>(length));
    PHYSFS_close(f);
    return {};
  }
  // An empty file is found: it still gets a buffer, so the Blob tests true.
  auto* data = new (std::nothrow) std::uint8_t[bytes > 0 ? bytes : 1];
  if (!data) {
    detail::giveBackToWorkArea(bytes);
    PHYSFS_close(f);
    return {};
  }
  Blob blob(data, bytes);
  const PHYSFS_sint64 got = bytes > 0 ? PHYSFS_readBytes(f, data, bytes) : 0;
  PHYSFS_close(f);
  if (got != length) {
    log("files: %s cannot be read (%s)", name->c_str(), detail::pack::lastError());
    return {};
  }
  // A pack entry whose bytes are not what the pack recorded is read as an unreadable file.
  if (!detail::pack::intactIfPacked(*name, data, bytes)) return {};
  return blob;
}

bool exists(std::string_view path) {
  const auto name = detail::normalizeDataPath(path);
  if (!name || !PHYSFS_isInit()) return false;
  PHYSFS_Stat st;
  if (!PHYSFS_stat(name->c_str(), &st) || st.filetype == PHYSFS_FILETYPE_DIRECTORY) return false;
  // What load and open refuse is not there for them either.
  return detail::mayOpenDataFile(*name);
}

std::size_t workAreaFree() {
  auto& w = detail::workArea();
  std::lock_guard lock(w.mutex);
  return w.capacity - w.used;
}

}  // namespace file
}  // namespace engine
