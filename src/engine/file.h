#pragma once
// Data files: a loose file under the data root wins, otherwise the pack qx.p.
// Whole-file loads are counted against the 32 MiB work area.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/types.h"

namespace engine::file {

// A whole file in memory; freed (and returned to the work area) when destroyed.
class Blob {
 public:
  Blob() = default;
  Blob(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  Blob(Blob&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr; other.size_ = 0; }
  Blob& operator=(Blob&& other) noexcept;
  Blob(const Blob&) = delete;
  Blob& operator=(const Blob&) = delete;
  ~Blob();
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// An empty Blob when the file is found nowhere or cannot be read. Thread-safe.
Blob load(std::string_view path);
bool exists(std::string_view path);

// Read streams (the music decoder's callbacks).
Handle open(std::string_view path);
// Bytes read, 0 at the end, -1 on error.
long long read(Handle stream, void* buffer, std::size_t bytes);
bool seek(Handle stream, long long offset);
long long tell(Handle stream);
long long size(Handle stream);
void close(Handle stream);

// Free bytes of the work area, as the boot screen reports them.
std::size_t workAreaFree();

}  // namespace engine::file
