#pragma once
// The player's replays: one file per game played in the window, in
// $XDG_DATA_HOME/vortelan/replays/ (else ~/.local/share/vortelan/replays/), the newest 50
// kept.
#include <string>

#include "formats/replay.h"

namespace replay_store {

inline constexpr int kKept = 50;

// The folder; empty when neither an absolute XDG_DATA_HOME nor HOME is set.
std::string directory();
// The harness keeps its replays in its root instead of the player's folder; empty returns
// to the rule above.
void setDirectory(const std::string& folder);

// Writes the replay whole or not at all: its bytes go to a new temporary file in the folder
// (created exclusively, never through a link), are synced, and only then renamed to a name
// of their own; the oldest replays beyond 50 go. False with `error` when the file could not
// be written; then nothing of it is left.
bool save(const std::string& folder, const formats::replay::Replay& replay, std::string& error);

// The replay of the highest score in the folder that this program can play (its version
// and data match); false when there is none.
bool best(const std::string& folder, formats::replay::Replay& out);

}  // namespace replay_store
