#include "main/harness/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/scene.h"
#include "formats/whole_file.h"

namespace harness {
namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (size > 0) out->insert(out->end(), bytes, bytes + size);
}

bool fail(std::string& error, const std::string& path, int code) {
  error = "cannot write " + path + " (" + std::strerror(code) + ")";
  return false;
}

// A target that is no regular file (a device such as /dev/full, a FIFO) takes the bytes
// itself: it cannot be replaced by a rename, and must not be. Each write and the close are
// checked; a FIFO with no reader is refused rather than waited for.
bool writeInto(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(error, path, errno);
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int code = n < 0 ? errno : EIO;
      ::close(fd);
      return fail(error, path, code);
    }
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return fail(error, path, errno);
  return true;
}

}  // namespace

bool writeScreenshot(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!engine::scene::readPixels(rgba, width, height) || width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "the frame cannot be read back (no OpenGL renderer)";
    return false;
  }
  // The screen shows no alpha, but blending leaves it below 255 where something was drawn
  // (an inverted area even at 0): the picture keeps the colours only.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgb(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  // Encoded in memory first: stb's own file writer checks neither its writes nor the close.
  // readPixels gives the top row first, as PNG stores it.
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(appendBytes, &png, width, height, 3, rgb.data(), width * 3)) {
    error = "the frame cannot be encoded as PNG";
    return false;
  }
  std::error_code ec;
  const std::filesystem::file_status target = std::filesystem::status(path, ec);
  if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target)) {
    if (std::filesystem::is_directory(target)) return fail(error, path, EISDIR);
    return writeInto(path, png, error);
  }
  // A file is written under a temporary name and renamed into place: a full disk leaves the
  // old picture (or none), never a cut-off one. Its directory must exist already.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return fail(error, path, ENOENT);
  return formats::writeFileAtomic(path, png, error);
}

}  // namespace harness
