#pragma once
// A stage's contact sheet: its moments (screenshots of the game) in one row, each shown at
// half size under its label, with the stage's title above them.
#include <string>
#include <vector>

namespace stage_sheet {

struct Moment {
  std::string label;  // "start", "wave 1", "boss", ...
  std::string png;    // a screenshot of the game; a missing or unreadable one leaves a gap
};

// Writes the sheet to `out` (atomically); false with a message on stderr when it cannot.
bool writeSheet(const std::string& out, const std::string& title, const std::vector<Moment>& moments);

}  // namespace stage_sheet
