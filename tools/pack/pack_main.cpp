// vt_pack <pack file> <data tree> <name list>
// Writes the pack from the files of the data tree named in the list (one relative path a
// line). Any missing or unreadable file stops the run, naming the file; the pack is only
// replaced when it was written whole.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "formats/whole_file.h"
#include "pack/stored_zip.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vt_pack <pack file> <data tree> <name list>\n");
    return 2;
  }
  const std::string packPath = argv[1], tree = argv[2], listPath = argv[3];
  std::ifstream list(listPath);
  if (!list) {
    std::fprintf(stderr, "vt_pack: cannot read the name list %s\n", listPath.c_str());
    return 1;
  }
  std::vector<pack::Entry> entries;
  std::string name;
  while (std::getline(list, name)) {
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.empty()) continue;
    pack::Entry e;
    e.name = name;
    if (!formats::readFile(tree + "/" + name, e.bytes)) {
      std::fprintf(stderr, "vt_pack: %s: missing from the data tree %s\n", name.c_str(), tree.c_str());
      return 1;
    }
    entries.push_back(std::move(e));
  }
  std::vector<std::uint8_t> zip;
  std::string error;
  if (!pack::buildStoredZip(std::move(entries), zip, error)) {
    std::fprintf(stderr, "vt_pack: %s\n", error.c_str());
    return 1;
  }
  if (!formats::writeFileAtomic(packPath, zip, error)) {
    std::fprintf(stderr, "vt_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
