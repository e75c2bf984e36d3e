/*
 * Reduces a data path to the single spelling PhysFS is asked for, or refuses it, judging the text
 * alone without touching the disk.
 */
#include "engine/files/file_internal.h"

namespace engine::detail {

std::optional<std::string> normalizeDataPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return std::nullopt;
  if (path.find_first_of("\\:") != std::string_view::npos) return std::nullopt;
  // An embedded NUL would cut the name short at c_str(), so PhysFS would look for another name
  // than the one checked.
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string out;
  out.reserve(path.size());
  std::size_t start = 0;
  // "a//./b/" gives "a/b"; the last round has start == size and an empty part.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace engine::detail
