#pragma once
// What the files, log and stream code share. Engine-internal.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// A data path in the form PhysFS is asked for: empty and "." components dropped.
// Nothing for a path that can never name data: empty, absolute, with a ".." component,
// a backslash or a drive colon.
std::optional<std::string> normalizeDataPath(std::string_view path);

// Whether the data file `name` (normalized) may be handed to PhysFS. A loose file under
// the root that is not a regular file (a FIFO would hold the reader for ever, a device may
// never end) is refused with a log line, checked by stat before PhysFS opens it; it counts
// as not found, and the pack's entry of that name is not read in its place. True for
// everything else, including names found nowhere and entries of the pack.
bool mayOpenDataFile(const std::string& name);

// The work area: whole-file loads take their bytes from it and give them back when freed.
void resetWorkArea(std::size_t capacity);
bool takeFromWorkArea(std::size_t bytes);
void giveBackToWorkArea(std::size_t bytes);

// The log file: vortelan.log in `rootDirectory` (absolute, with a trailing slash), or in
// the user's state directory when the root cannot take it (a link, a FIFO or anything
// else that is not a regular file of one name is refused, never written through; see
// docs/formats/settings.md). Closed again by closeLogFile.
void openLogFile(const std::string& rootDirectory);
void closeLogFile();
// Where the log is being written; empty while only stderr is.
std::string logFilePath();

// Read streams still open when the files stop are closed.
void closeAllStreams();

}  // namespace engine::detail
