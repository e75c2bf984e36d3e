// The 17 bytes of qx.cfg: the options, the joystick buttons and the player's progress.
//
//   offset  size  field              offset  size  field
//   0       1     difficulty         9       1     joyButton[START]
//   1       1     extendSetting      10      1     analogMove (01 / 00)
//   2       1     missileReload      11      1     upDownReverse (01 / 00)
//   3       1     numberOfLives      12      4     unlockFlags, little-endian
//   4       1     musicVolume        16      1     highestStage
//   5       1     soundVolume
//   6..8    1     joyButton[VULCAN], [MISSILE], [BOOST]
//
// A damaged file never reaches the screens out of range: a field outside its range takes its
// default, and a short file leaves the fields it does not reach as they were.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/trace.h"
#include "app/settings.h"
#include "engine/log.h"
#include "input/input_manager.h"

namespace {

// One-byte integer fields of the Settings record with their ranges.
struct ByteField {
  std::size_t offset;
  int Settings::*field;
  int low, high;
};

const Settings kDefaults{};

constexpr ByteField kByteFields[] = {
    {0, &Settings::difficulty, 0, 3},
    {1, &Settings::extendSetting, 0, 4},
    {2, &Settings::missileReload, 0, 3},
    {3, &Settings::numberOfLives, 0, 2},
    {4, &Settings::musicVolume, 0, 100},
    {5, &Settings::soundVolume, 0, 100},
    // The game caps the highest stage at 16 even when the stages repeat beyond 18.
    {16, &Settings::highestStage, 1, 16},
};

constexpr std::size_t kJoyButtonOffset = 6;  // joyButton[VULCAN..START] at 6..9
constexpr int kDefaultJoyButton[4] = {0, 1, 2, 3};
constexpr int kJoystickButtonCount = 16;
constexpr std::size_t kAnalogMoveOffset = 10;
constexpr std::size_t kUpDownReverseOffset = 11;
constexpr std::size_t kUnlockFlagsOffset = 12;

// Returns how many fields were out of range and took their defaults.
int decodeCounting(const std::uint8_t* bytes, std::size_t size, Settings& settings, std::array<int, 8>& joyButton) {
  int mended = 0;
  for (const ByteField& f : kByteFields) {
    if (f.offset >= size) continue;
    const int value = bytes[f.offset];
    const bool inRange = value >= f.low && value <= f.high;
    settings.*f.field = inRange ? value : kDefaults.*f.field;
    mended += inRange ? 0 : 1;
  }
  for (int i = 0; i < 4; ++i) {
    const std::size_t offset = kJoyButtonOffset + static_cast<std::size_t>(i);
    if (offset >= size) continue;
    const int value = bytes[offset];
    const bool inRange = value < kJoystickButtonCount;
    joyButton[static_cast<std::size_t>(kButtonVulcan + i)] = inRange ? value : kDefaultJoyButton[i];
    mended += inRange ? 0 : 1;
  }
  if (kAnalogMoveOffset < size) settings.analogMove = bytes[kAnalogMoveOffset] != 0;
  if (kUpDownReverseOffset < size) settings.upDownReverse = bytes[kUpDownReverseOffset] != 0;
  // Every bit is kept, including those the game never sets; a word cut short keeps its value.
  if (kUnlockFlagsOffset + 4 <= size) {
    const std::uint8_t* w = bytes + kUnlockFlagsOffset;
    settings.unlockFlags = std::uint32_t{w[0]} | std::uint32_t{w[1]} << 8 | std::uint32_t{w[2]} << 16 |
                           std::uint32_t{w[3]} << 24;
  }
  return mended;
}

// What is at a path, the link itself rather than what it names.
enum class Entry { None, Regular, Link, Directory, Other, Unreachable };

Entry entryAt(const std::string& path, bool followLink) {
  struct stat st {};
  const int result = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  if (result != 0) return errno == ENOENT ? Entry::None : Entry::Unreachable;
  if (S_ISREG(st.st_mode)) return Entry::Regular;
  if (S_ISLNK(st.st_mode)) return Entry::Link;
  if (S_ISDIR(st.st_mode)) return Entry::Directory;
  return Entry::Other;
}

// Whether a regular file may be opened for writing, without writing to it (no truncation,
// and no wait on anything that is not a regular file after all).
bool openableForWriting(const std::string& path, int extraFlags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | extraFlags);
  if (fd < 0) return false;
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular;
}

// Whether the current qx.cfg may be replaced. A write-protected or locked file stays as it
// is (the rename would replace it even so); a FIFO, socket or device is never touched. A
// link is replaced by the rename, not written through, so the file it names is kept.
bool mayReplace(const std::string& path) {
  switch (entryAt(path, false)) {
    case Entry::None:
      return true;
    case Entry::Regular:
      return openableForWriting(path, O_NOFOLLOW);
    case Entry::Link:
      switch (entryAt(path, true)) {
        case Entry::Regular:
          return openableForWriting(path, 0);
        case Entry::Directory:
          return false;
        default:
          return true;
      }
    case Entry::Directory:
      return false;
    case Entry::Other:
      engine::log("settings: %s is not a regular file and is not replaced", path.c_str());
      return false;
    case Entry::Unreachable:
      return false;
  }
  return false;
}

// A stale qx.cfg.tmp of a crashed write is removed: a regular file or a link (removing a
// link removes only the link). Anything else is not the game's and stays in the way.
bool clearTemporary(const std::string& temporary) {
  switch (entryAt(temporary, false)) {
    case Entry::None:
      return true;
    case Entry::Regular:
    case Entry::Link:
      return ::unlink(temporary.c_str()) == 0 || errno == ENOENT;
    case Entry::Directory:
    case Entry::Other:
      engine::log("settings: %s is in the way (not a file of the game's); qx.cfg is not saved until it is removed",
                  temporary.c_str());
      return false;
    case Entry::Unreachable:
      return false;
  }
  return false;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the bytes beside the file and renames them over it, so that a crash or a full disk
// leaves either the old file or the new one, never a torn one. The temporary is created
// afresh (exclusively, following no link), so no link left in its place is written through.
bool replaceFile(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  if (!mayReplace(path)) return false;
  const std::string temporary = path + ".tmp";
  if (!clearTemporary(temporary)) return false;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes, size);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// Reads up to `capacity` bytes of a regular file. Whatever is not a regular file (a FIFO
// would wait for a writer for ever, a device may never end) is refused before it is read:
// checked by name first, then again on the opened file, which nothing can swap.
enum class ReadResult { Missing, Directory, NotRegular, Error, Read };

ReadResult readRegularFile(const std::string& path, std::uint8_t* buffer, std::size_t capacity, std::size_t& size) {
  size = 0;
  const Entry entry = entryAt(path, true);
  if (entry == Entry::None) return ReadResult::Missing;
  if (entry == Entry::Directory) return ReadResult::Directory;
  if (entry == Entry::Other) return ReadResult::NotRegular;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Not there, or not ours to read: a failed read like a missing file.
  if (fd < 0) return ReadResult::Missing;
  struct stat st {};
  ReadResult result = ReadResult::Read;
  if (::fstat(fd, &st) != 0) {
    result = ReadResult::Error;
  } else if (S_ISDIR(st.st_mode)) {
    result = ReadResult::Directory;
  } else if (!S_ISREG(st.st_mode)) {
    result = ReadResult::NotRegular;
  }
  while (result == ReadResult::Read && size < capacity) {
    const ssize_t n = ::read(fd, buffer + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = ReadResult::Error;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return result;
}

}  // namespace

void decodeSettings(const std::uint8_t* bytes, std::size_t size, Settings& settings, std::array<int, 8>& joyButton) {
  decodeCounting(bytes, size, settings, joyButton);
}

std::array<std::uint8_t, kSettingsFileSize> encodeSettings(const Settings& settings, const std::array<int, 8>& joyButton) {
  std::array<std::uint8_t, kSettingsFileSize> bytes{};
  for (const ByteField& f : kByteFields) bytes[f.offset] = static_cast<std::uint8_t>(settings.*f.field & 0xFF);
  for (int i = 0; i < 4; ++i) {
    bytes[kJoyButtonOffset + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(joyButton[static_cast<std::size_t>(kButtonVulcan + i)] & 0xFF);
  }
  bytes[kAnalogMoveOffset] = settings.analogMove ? 1 : 0;
  bytes[kUpDownReverseOffset] = settings.upDownReverse ? 1 : 0;
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[kUnlockFlagsOffset + i] = static_cast<std::uint8_t>(settings.unlockFlags >> (8 * i) & 0xFF);
  }
  return bytes;
}

// A file that exists but holds no byte at all counts as a failed read, so that start-up
// writes a fresh one; a short file is read as far as it goes.
bool readSettings(Settings& settings, std::array<int, 8>& joyButton) {
  const std::string path = settingsReadPath();
  bool failed = true;
  std::uint8_t bytes[kSettingsFileSize];
  std::size_t size = 0;
  const ReadResult result = readRegularFile(path, bytes, sizeof bytes, size);
  switch (result) {
    case ReadResult::Missing:
      break;
    case ReadResult::Directory:
      engine::log("settings: %s is a directory", path.c_str());
      break;
    case ReadResult::NotRegular:
      engine::log("settings: %s is not a regular file and is not read", path.c_str());
      break;
    case ReadResult::Error:
    case ReadResult::Read:
      if (result == ReadResult::Error || size == 0) {
        engine::log("settings: %s holds nothing readable", path.c_str());
        break;
      }
      if (size < sizeof bytes) {
        engine::log("settings: %s holds %zu of %d bytes; the rest keep their values", path.c_str(), size,
                    kSettingsFileSize);
      }
      if (const int mended = decodeCounting(bytes, size, settings, joyButton); mended > 0) {
        engine::log("settings: %d values out of range took their defaults", mended);
      }
      failed = false;
      break;
  }
  trace::emit("settings", failed ? "read FAIL" : "read OK");
  return failed;
}

namespace {
bool writesHeld = false;
}  // namespace

void holdSettingsWrites(bool held) { writesHeld = held; }

bool writeSettings(const Settings& settings, const std::array<int, 8>& joyButton) {
  if (writesHeld) return false;
  const auto bytes = encodeSettings(settings, joyButton);
  const bool failed = !replaceFile(settingsFilePath(), bytes.data(), bytes.size());
  trace::emit("settings", failed ? "write FAIL" : "write OK");
  return failed;
}
