// vt_mapc <map source> <map file>
// Compiles one stage map's text source into its 8,960-byte map file.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/whole_file.h"
#include "stagedata/map_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vt_mapc <map source> <map file>\n");
    return 2;
  }
  std::vector<std::uint8_t> text, map;
  if (!formats::readFile(argv[1], text)) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::string error;
  if (!stagedata::compileMap(std::string(text.begin(), text.end()), map, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!formats::writeFileAtomic(argv[2], map)) return 1;  // the message names the file
  return 0;
}
