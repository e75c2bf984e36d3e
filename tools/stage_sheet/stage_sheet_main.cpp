// vt_stage_sheet OUT.png TITLE LABEL=SHOT.png ...: a stage's contact sheet (stage_sheet.h).
#include <cstdio>
#include <string>
#include <vector>

#include "stage_sheet/stage_sheet.h"

// Splits each argument after the title at its first '=', so "boss=a=b.png" gives the label "boss"
// and the path "a=b.png"; exits with 2 on bad arguments before drawing, 1 when writing fails, 0
// otherwise.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: vt_stage_sheet OUT.png TITLE LABEL=SHOT.png...\n");
    return 2;
  }
  std::vector<stage_sheet::Moment> moments;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "vt_stage_sheet: '%s' is not LABEL=SHOT.png\n", argv[i]);
      return 2;
    }
    moments.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
  }
  return stage_sheet::writeSheet(argv[1], argv[2], moments) ? 0 : 1;
}
