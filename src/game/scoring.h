#pragma once
// The play's rank and extend rules that the GameTask runs each frame, and the unlocks a
// game's end earns.
#include <cstdint>

struct PlayState;

// Score arithmetic is signed 32-bit and wraps as such (never undefined behaviour).
inline int addScore(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
inline int multiplyScore(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The difficulty setting's part of the rank: setting x 0.1 + 0.25.
float baseRankOf(int difficulty);
// The extend schedule of the EXTEND SETTING (0..4).
void setExtendSchedule(PlayState& play, int extendSetting);
// Rank grows by 0.000011 a frame while below 1.
void growRank(PlayState& play);
// At most one extend a frame.
void grantExtend(PlayState& play);
// Bit 15 always; 0 and 5 from 5,000,000 points; 6 from 10,000,000; 7 from 15,000,000.
std::uint32_t unlocksAtGameOver(int score);
