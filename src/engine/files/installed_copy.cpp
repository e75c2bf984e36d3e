// An installed copy is told by the marker its install puts into the program directory.
#include <filesystem>
#include <system_error>

#include "engine/file.h"

namespace engine::file {

bool installedCopy(const std::string& directory) {
  std::error_code error;
  const std::filesystem::path marker =
      std::filesystem::path(directory.empty() ? std::string(".") : directory) / kInstalledMarker;
  return std::filesystem::is_regular_file(marker, error);
}

}  // namespace engine::file
