#pragma once
// The engine started headless for each music test: no window, the mixer pulled by hand,
// deterministic workers, a fresh data root of its own; log lines are collected.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/music_player.h"

namespace vt_test {

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes an Ogg file of `frames` stereo 44.1 kHz frames under the root and returns what
  // vorbisfile decodes from it (the reference the player's output is compared with).
  std::vector<std::int16_t> writeTrack(const std::string& name, int frames, int variant);
  void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
  std::string pathOf(const std::string& name) const { return (root_ / name).string(); }

  // The next `frames` frames of the mix, pulled in pieces of one game frame (735 frames),
  // with the player's worker serviced after each piece as the FrameLoop does.
  std::vector<std::int16_t> pullFrames(MusicPlayer& player, int frames);
  static std::vector<std::int16_t> pull(int frames);

  std::vector<std::string> logLines;
  std::filesystem::path root_;

 private:
  std::filesystem::path previousDirectory_;
};

// `count` frames of `track` from frame `start`, wrapping at its end (a loop).
std::vector<std::int16_t> looped(const std::vector<std::int16_t>& track, long long start, long long count);
// The index of the first sample where the two differ, or -1.
long long firstDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b);

}  // namespace vt_test
