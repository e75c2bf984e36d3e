#pragma once
// Data files: a loose file under the data root wins, otherwise the pack qx.p.
// Whole-file loads are counted against the 32 MiB work area.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace engine::file {

class Blob;
// An empty Blob when the file is found nowhere or cannot be read (or does not fit in the
// work area). Paths are relative to the data root with '/' separators; absolute paths and
// ".." components are refused. Thread-safe.
Blob load(std::string_view path);

// A whole file in memory; freed (and returned to the work area) when destroyed. An empty
// file that exists gives a Blob that tests true with size 0.
class Blob {
 public:
  Blob() = default;
  Blob(Blob&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr; other.size_ = 0; }
  Blob& operator=(Blob&& other) noexcept;
  Blob(const Blob&) = delete;
  Blob& operator=(const Blob&) = delete;
  ~Blob();
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  friend Blob load(std::string_view path);
  Blob(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// The install puts this file into the program directory of an installed copy. Such a
// directory is never written at run time, whoever runs the game (root too): the settings,
// the log and the lock go to the XDG directories. A build tree has no marker.
inline constexpr const char* kInstalledMarker = "vortelan.installed";
// Whether DIRECTORY (a path on disk, not in the pack) holds the marker.
bool installedCopy(const std::string& directory);

// Whether a file (not a directory) of that name is found, loose or in the pack.
bool exists(std::string_view path);

// Read streams (the music decoder's callbacks); each stream is used by one thread at a
// time, but different streams may be read on different threads. kNone when not found.
Handle open(std::string_view path);
// Bytes read, 0 at the end, -1 on error.
long long read(Handle stream, void* buffer, std::size_t bytes);
// Moves to an absolute offset from the start, 0..size; false outside it.
bool seek(Handle stream, long long offset);
// Position and length in bytes; -1 for a handle that names no open stream.
long long tell(Handle stream);
long long size(Handle stream);
void close(Handle stream);

// Free bytes of the work area, as the boot screen reports them.
std::size_t workAreaFree();

}  // namespace engine::file
