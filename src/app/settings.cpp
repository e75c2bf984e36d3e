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
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/trace.h"
#include "app/settings.h"
#include "engine/log.h"
#include "input/input_manager.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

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

// Writes the bytes beside the file and renames them over it, so that a crash or a full disk
// leaves either the old file or the new one, never a torn one.
bool replaceFile(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  std::error_code error;
  if (fs::is_directory(path, error)) return false;
  // A qx.cfg that cannot be opened for writing (write-protected, locked) stays as it is: the
  // rename below would replace it even so.
  if (fs::exists(path, error)) {
    std::FILE* existing = std::fopen(path.c_str(), "r+b");
    if (!existing) return false;
    std::fclose(existing);
  }
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes, 1, size, file) == size;
  ok = std::fflush(file) == 0 && ok;
#ifndef _WIN32
  ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
  ok = std::fclose(file) == 0 && ok;
  if (ok) {
    fs::rename(temporary, path, error);
    ok = !error;
  }
  if (!ok) std::remove(temporary.c_str());
  return ok;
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
  const std::string path = settingsFilePath();
  bool failed = true;
  std::error_code error;
  if (fs::is_directory(path, error)) {
    engine::log("settings: %s is a directory", path.c_str());
  } else if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::uint8_t bytes[kSettingsFileSize];
    const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError || size == 0) {
      engine::log("settings: %s holds nothing readable", path.c_str());
    } else {
      if (size < sizeof bytes) {
        engine::log("settings: %s holds %zu of %d bytes; the rest keep their values", path.c_str(), size,
                    kSettingsFileSize);
      }
      const int mended = decodeCounting(bytes, size, settings, joyButton);
      if (mended > 0) engine::log("settings: %d values out of range took their defaults", mended);
      failed = false;
    }
  }
  trace::emit("settings", failed ? "read FAIL" : "read OK");
  return failed;
}

bool writeSettings(const Settings& settings, const std::array<int, 8>& joyButton) {
  const auto bytes = encodeSettings(settings, joyButton);
  const bool failed = !replaceFile(settingsFilePath(), bytes.data(), bytes.size());
  trace::emit("settings", failed ? "write FAIL" : "write OK");
  return failed;
}
