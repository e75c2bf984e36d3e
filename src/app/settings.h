#pragma once
// The player's options, the joystick buttons and progress, kept in the 17-byte file qx.cfg.
#include <array>
#include <cstdint>
#include <string>

struct Settings {
  int difficulty = 1;     // 0 EASY .. 3 VERY HARD
  int extendSetting = 1;  // 0 NO EXTEND .. 4 8000K EVERY
  int missileReload = 1;  // 0 EASY .. 3 VERY HARD
  int numberOfLives = 0;  // 0 "3 LIVES" .. 2 "5 LIVES"
  int musicVolume = 80;   // percent
  int soundVolume = 100;  // percent
  bool analogMove = false;
  bool upDownReverse = false;
  std::uint32_t unlockFlags = 0;
  int highestStage = 1;
};

inline constexpr int kSettingsFileSize = 17;

// Where qx.cfg is written: in the data root, or in $XDG_CONFIG_HOME/vortelan/ (default
// ~/.config/vortelan/) when the root is not writable. Decided once per root.
std::string settingsFilePath();
// Where qx.cfg is read from: the file written above, except that while the fallback of a
// read-only root holds no qx.cfg, the one in the root (an operator's) is read instead.
std::string settingsReadPath();
// The harness (and tests) pin the file to a directory; empty returns to the default rule.
void setSettingsDirectory(const std::string& directory);
// Where qx.cfg goes when the data root is not writable: $XDG_CONFIG_HOME/vortelan (an
// absolute XDG_CONFIG_HOME only), else $HOME/.config/vortelan; empty without either.
std::string settingsFallbackDirectory();
// Whether a directory takes new files. The default makes an actual attempt with a file of
// a unique name (permission bits say nothing to a process running as root, and a stale
// file of a fixed name could fake the answer); tests replace it, null restores it.
using DirectoryWritableProbe = bool (*)(const std::string& directory);
void setDirectoryWritableProbe(DirectoryWritableProbe probe);
// The same question for other files the game writes beside itself (the wallpapers), asked
// through the probe above.
bool directoryTakesNewFiles(const std::string& directory);

// The joystick buttons are the InputManager's joyButton[4..7] (VULCAN, MISSILE, BOOST, START).
// Both return true on failure, like the rest of the file's callers expect.
bool readSettings(Settings& settings, std::array<int, 8>& joyButton);
bool writeSettings(const Settings& settings, const std::array<int, 8>& joyButton);
// While held, writeSettings leaves the file alone and reports success: a replay being
// watched plays with its own settings and changes nothing the player keeps.
void holdSettingsWrites(bool held);

// Decoding and encoding of the 17 bytes; fields outside their ranges take their defaults,
// and a short file keeps the current values of the fields it does not reach.
void decodeSettings(const std::uint8_t* bytes, std::size_t size, Settings& settings, std::array<int, 8>& joyButton);
std::array<std::uint8_t, kSettingsFileSize> encodeSettings(const Settings& settings, const std::array<int, 8>& joyButton);
