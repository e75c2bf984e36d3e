#pragma once
// Recording and playing back games. Every GameTask tells the session when it starts and
// ends; in between the session sees each frame's reading of the devices (the
// InputManager's hook) and either keeps it (recording) or puts the replay's frame in its
// place (playback). Recording keeps its buffers from one game to the next, so a frame of
// play allocates nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "formats/replay.h"

namespace replay_session {

// The running program's identity, written into each replay and compared on playback.
void setIdentity(const std::string& gameVersion, const std::string& dataDigest);
const std::string& gameVersion();
const std::string& dataDigest();

// Where each finished recording goes; empty (the default): games are not recorded.
using Sink = std::function<void(const formats::replay::Replay&)>;
void setRecordSink(Sink sink);

// Empty when the replay can be played by this program, else the refusal naming both sides.
std::string refusal(const formats::replay::Replay& replay);

enum class Kind { Watch, Demo };
// The next GameTask plays `replay`: its settings are put in place in memory (and given back
// when the game ends), the settings file is left alone, no recording is made. Call
// right before creating the GameTask with the replay's stage and character
// (startStage/startCharacter below).
void startPlayback(const formats::replay::Replay& replay, Kind kind);
bool playing();
bool demo();
// Asks the playing game to end at its next update (Escape, a button in a demo).
void stopPlayback();
// The GameTask asks this at the top of each update: the replay has run out, or was stopped.
bool playbackOver();

struct Report {
  bool ran = false;            // a playback started and ended
  bool stopped = false;        // ended by stopPlayback, not compared
  formats::replay::Values recorded, reached;
  std::uint32_t recordedFrames = 0, reachedFrames = 0;
  std::string firstDifference;  // empty on a match: "score at frame 1260: recorded 5000, reached 4800"
};
// The report of the last playback.
const Report& lastReport();

// The GameTask's calls.
void gameStarted(int startStage, int character);
// At the top of each of the game's updates: the replay's frame N is its N-th update.
void gameFrame();
void gameEnded();

// The replay's values after a frame: the play state now.
formats::replay::Values currentValues();

}  // namespace replay_session
