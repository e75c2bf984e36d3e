#include "formats/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace formats {
namespace {

namespace fs = std::filesystem;

// True when `path` is a regular file holding exactly `bytes`.
bool sameContents(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec)) || fs::file_size(path, ec) != bytes.size() || ec) {
    return false;
  }
  std::vector<std::uint8_t> old;
  return readFile(path, old) && old == bytes;
}

bool fail(std::string& error, const std::string& path, const std::string& what) {
  error = path + ": " + what;
  return false;
}

}  // namespace

bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  out = std::move(bytes);
  return true;
}

bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  if (sameContents(path, bytes)) return true;
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) return fail(error, path, "cannot create its directory (" + ec.message() + ")");

  const std::string temp = path + ".part";
  // A scrap of an interrupted run, or a link someone planted: remove() takes the entry
  // itself away, never what a link points to.
  fs::remove(temp, ec);
  if (ec) return fail(error, path, "cannot remove the old " + temp + " (" + ec.message() + ")");
  // "x": created exclusively (O_CREAT | O_EXCL), which also refuses to follow a link.
  std::FILE* file = std::fopen(temp.c_str(), "wbx");
  if (file == nullptr) return fail(error, path, "cannot create " + temp + " (" + std::strerror(errno) + ")");
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  // Closing writes what is still buffered; only then do we know the file is whole.
  const bool closed = std::fclose(file) == 0;
  const int closeErrno = errno;
  if (!written || !closed) {
    fs::remove(temp, ec);
    return fail(error, path, std::string("cannot write (") + std::strerror(written ? closeErrno : writeErrno) + ")");
  }
  fs::rename(temp, path, ec);
  if (ec) {
    const std::string why = ec.message();
    fs::remove(temp, ec);
    return fail(error, path, "cannot rename " + temp + " into place (" + why + ")");
  }
  return true;
}

bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string error;
  if (writeFileAtomic(path, bytes, error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

}  // namespace formats
