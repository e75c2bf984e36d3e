#pragma once
// The harness's replays: reading one to play (--replay), writing the run's first game
// (--record), and the verdict printed after a playback.
#include <string>

#include "formats/replay.h"

namespace harness {

// Empty when `replay` was read and this program can play it; else the refusal.
std::string loadReplay(const std::string& path, formats::replay::Replay& replay);

// Makes the session write the first game that ends into `path`; `error` says later why it
// could not be written (empty when it was, or when no game ended).
void recordFirstGame(const std::string& path, std::string& error, bool& written);

// Prints the recorded and the reached outcome; 0 on a match, 1 on a desync.
int reportPlayback();

}  // namespace harness
