/*
 * Adds a zip pack to PhysFS's search path, and separately reads an in-memory archive to its end to
 * count the bytes that really unpack. mount needs PhysFS already initialised and treats a missing
 * or damaged pack as a logged, non-fatal case. readEveryEntry initialises PhysFS itself if needed,
 * mounts the bytes at a private point, walks the tree with collect and readWhole, then unmounts.
 */
#include "engine/pack.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <physfs.h>

#include "engine/app.h"

namespace engine::detail::pack {

const char* lastError() {
  // PhysFS clears the code as it is read, so a second call for the same failure would not give its
  // reason.
  const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
  return text ? text : "unknown error";
}

bool mount(const std::string& osPath) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(osPath, error)) {
    log("files: no pack %s, loose files only", osPath.c_str());
    return false;
  }
  // The final 1 appends the pack, so whatever was mounted earlier wins when both hold the same
  // name.
  if (!PHYSFS_mount(osPath.c_str(), nullptr, 1)) {
    log("files: the pack %s is damaged and ignored (%s); loose files only", osPath.c_str(), lastError());
    return false;
  }
  return true;
}

namespace {

constexpr const char* kScanName = "scanned-archive.zip";
constexpr const char* kScanPoint = "/.scanned-archive";

long long readWhole(const std::string& path) {
  PHYSFS_File* f = PHYSFS_openRead(path.c_str());
  if (!f) return 0;
  long long total = 0;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const PHYSFS_sint64 got = PHYSFS_readBytes(f, chunk.data(), chunk.size());
    // 0 is the end and a negative value a read error; either way the bytes read so far still
    // count.
    if (got <= 0) break;
    total += got;
  }
  PHYSFS_close(f);
  return total;
}

PHYSFS_EnumerateCallbackResult collect(void* data, const char* dir, const char* name) {
  auto* names = static_cast<std::vector<std::string>*>(data);
  names->push_back(std::string(dir) + "/" + name);
  return PHYSFS_ENUM_OK;
}

}  // namespace

long long readEveryEntry(const std::uint8_t* data, std::size_t size) {
  if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) return -1;
  if (!data || size == 0) return -1;
  // No copy is made and no free callback given: data must stay valid until the unmount below.
  if (!PHYSFS_mountMemory(data, size, nullptr, kScanName, kScanPoint, 0)) return -1;
  long long total = 0;
  // Walk the tree with a list of its own rather than recursion: a zip may nest names deeply.
  std::vector<std::string> pending{kScanPoint};
  while (!pending.empty()) {
    const std::string dir = std::move(pending.back());
    pending.pop_back();
    std::vector<std::string> children;
    PHYSFS_enumerate(dir.c_str(), collect, &children);
    for (std::string& child : children) {
      PHYSFS_Stat st;
      if (!PHYSFS_stat(child.c_str(), &st)) continue;
      if (st.filetype == PHYSFS_FILETYPE_DIRECTORY)
        pending.push_back(std::move(child));
      else
        total += readWhole(child);
    }
  }
  // PhysFS refuses to unmount while a file from the archive is open, hence the close in readWhole.
  PHYSFS_unmount(kScanName);
  return total;
}

}  // namespace engine::detail::pack
