#pragma once
// A recorded game (.vtr): how it started, the buttons and stick of each frame as changes,
// a few check points along the way and the outcome at its end. docs/formats/replay.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formats::replay {

inline constexpr std::uint16_t kFormatVersion = 1;
// Three hours of play; a game runs out of lives long before.
inline constexpr std::uint32_t kMaxFrames = 60u * 60u * 60u * 3u;
inline constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;
inline constexpr std::size_t kMaxTextBytes = 64;
// A check point is written after every 60th frame.
inline constexpr std::uint32_t kCheckInterval = 60;

struct Start {
  int stage = 1;          // 1..99
  int character = 0;      // 0 TOVALI, 1 SUNEKA
  int gameMode = 0;       // 0 NORMAL, 1 FULLPOWER, 2 VULCAN ONLY
  int difficulty = 1;     // 0..3
  int numberOfLives = 0;  // 0..2
  int extendSetting = 1;  // 0..4
  int missileReload = 1;  // 0..3
  bool analogMove = false;
  bool upDownReverse = false;
  bool operator==(const Start&) const = default;
};

// What the game reads of the input devices in one frame.
struct Held {
  std::uint8_t buttons = 0;  // bit i: logical button i (RIGHT DOWN LEFT UP VULCAN MISSILE BOOST START)
  int stickX = 0, stickY = 0;
  bool operator==(const Held&) const = default;
};

// The held set from `frame` on (1-based), until the next change.
struct Change {
  std::uint32_t frame = 1;
  Held held;
  bool operator==(const Change&) const = default;
};

// The play values after a frame; check points and the outcome use the same four.
struct Values {
  std::int64_t score = 0;
  int stage = 0;
  int hitCount = 0;
  int lives = 0;
  bool operator==(const Values&) const = default;
};

struct Replay {
  std::string gameVersion;
  std::string dataDigest;
  Start start;
  std::vector<Change> changes;   // frames strictly increasing, the first at frame 1
  std::vector<Values> checks;    // after frames 60, 120, ... up to frameCount
  Values outcome;                // after the last frame
  std::uint32_t frameCount = 0;  // frames of the game, at least 1
  bool operator==(const Replay&) const = default;
};

enum class Status { Ok, NotAReplay, WrongVersion, Damaged, Truncated, TooLarge, BadValue };

struct ReadResult {
  Status status = Status::NotAReplay;
  std::string message;  // one line for the player, naming what is wrong
};

// Bytes of a well-formed replay (the writer checks nothing: give it what `read` accepts).
std::vector<std::uint8_t> write(const Replay& replay);
// Refuses anything but a whole, undamaged replay of this format version; `out` is filled on
// Ok only. Reads nothing outside [data, data + size).
ReadResult read(const std::uint8_t* data, std::size_t size, Replay& out);

// The CRC-32 the file ends with, over all bytes before it.
std::uint32_t checksum(const std::uint8_t* data, std::size_t size);

// The held set in `frame` (1-based); `cursor` walks the changes forward and makes a pass
// over the game linear. Frames before the first change hold nothing.
Held heldAt(const Replay& replay, std::uint32_t frame, std::size_t& cursor);

}  // namespace formats::replay
