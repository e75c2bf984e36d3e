#pragma once
// Whole files for the build tools: read one, or write one atomically. The one atomic writer
// of the generators, the stage-data tools and the pack builder.
#include <cstdint>
#include <string>
#include <vector>

namespace formats {

// False for a missing or unreadable file (`out` untouched).
bool readFile(const std::string& path, std::vector<std::uint8_t>& out);

// Writes `bytes` to `path` so that the file is either the old one or the whole new one:
//   - the bytes go to `<path>.part`, created exclusively (a link or anything else already
//     standing there is removed first, never written through);
//   - the close is checked, so a full disk is a failure and not a cut-off file;
//   - only then is `<path>.part` renamed over `path`.
// A file that already holds exactly `bytes` is left alone, so its time stamp does not make
// the build redo what depends on it. The directories leading to `path` are created.
// On failure `error` says "<path>: <what went wrong>" and no `<path>.part` is left behind.
[[nodiscard]] bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                   std::string& error);

// The tools' form: the same, with the error printed on stderr.
[[nodiscard]] bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace formats
