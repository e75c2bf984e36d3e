/*
 * Turns the marked table of a page into a map from folder to permitted folders, then scans a
 * source tree line by line and collects the quoted includes that break it. Both sides are compared
 * by top folder, the part of a path before its first slash. Includes are matched as text, without
 * preprocessing, so those in inactive #if branches count too.
 */
#include "architecture/support/layer_rules.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace layers {

Table parseTable(const std::string& page) {
  Table table;
  const auto begin = page.find("<!-- layer table");
  const auto end = page.find("<!-- end of layer table -->");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return table;
  std::istringstream rows(page.substr(begin, end - begin));
  // Captures the folder in the first cell and the whole third cell, skipping the second. "| `app/`
  // | screens | `engine/`, `base/` |" gives app with {base, engine}; heading and ruler lines do
  // not match.
  const std::regex row(R"(^\| `([a-z]+)/` \|[^|]*\|([^|]*)\|)");
  const std::regex folder("`([a-z]+)/`");
  std::string text;
  while (std::getline(rows, text)) {
    std::smatch m;
    if (!std::regex_search(text, m, row)) continue;
    // Indexing creates the entry even when the third cell names no folder, so a layer without
    // dependencies is still known.
    std::set<std::string>& allowed = table[m[1].str()];
    const std::string deps = m[2].str();
    for (std::sregex_iterator it(deps.begin(), deps.end(), folder), last; it != last; ++it) {
      allowed.insert((*it)[1].str());
    }
  }
  return table;
}

namespace {

bool isSource(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".c" || ext == ".inc";
}

std::string topFolder(const std::string& relative) {
  const auto slash = relative.find('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

}  // namespace

std::vector<Violation> check(const std::filesystem::path& root, const Table& table) {
  std::vector<Violation> found;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    // The generic form uses forward slashes on every platform, which topFolder relies on.
    const std::string file = entry.path().lexically_relative(root).generic_string();
    const std::string own = topFolder(file);
    const auto row = table.find(own);
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      std::smatch m;
      if (!std::regex_search(text, m, include)) continue;
      const std::string included = m[1].str();
      const std::string target = topFolder(included);
      // Tested before the own-folder exception, so a file in an unlisted folder is reported even
      // for including its neighbours.
      if (row == table.end()) {
        found.push_back({file, line, included, "the folder " + own + "/ is not in the layer table"});
        continue;
      }
      // A quoted include without a folder is a header beside the file (or a system one).
      if (target.empty() || target == own) continue;
      if (!table.count(target)) continue;  // not one of ours, for example a library's header
      if (!row->second.count(target)) {
        found.push_back({file, line, included, own + "/ may not include " + target + "/"});
        continue;
      }
      // Position 7 is just past "engine/": "engine/log.h" has no further slash and passes,
      // "engine/video/renderer.h" has one and is reported.
      if (target == "engine" && included.find('/', 7) != std::string::npos) {
        found.push_back({file, line, included, "outside engine/, only its public headers engine/*.h"});
      }
    }
  }
  return found;
}

}  // namespace layers
