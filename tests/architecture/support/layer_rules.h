#pragma once
// Reads the layer table of docs/architecture.md and checks a source tree's includes
// against it.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

// Each folder of src/ with the folders it may include (itself always allowed).
using Table = std::map<std::string, std::set<std::string>>;

// The rows between the layer-table markers; empty when the page holds no table.
Table parseTable(const std::string& page);

struct Violation {
  std::string file;      // relative to the tree's root, for example "input/io_board.cpp"
  int line = 0;
  std::string included;  // the quoted path, for example "app/events.h"
  std::string why;
};

// Every quoted #include of every file under `root` (the src/ folder) that the table forbids:
// an include of a folder the file's own folder may not use, an engine subfolder's header
// from outside the engine, or a file in a folder the table does not know.
std::vector<Violation> check(const std::filesystem::path& root, const Table& table);

}  // namespace layers
