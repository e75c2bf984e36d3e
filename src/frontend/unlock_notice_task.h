#pragma once
// After each game: one message per unlock bit this game earned that was not earned before,
// lowest bit first, each moved into the Settings' unlockFlags as it is shown; then qx.cfg is
// written. The bits of the game are emptied when the notices end. Draws nothing itself.
#include <array>
#include <cstdint>
#include <string_view>

#include "app/task.h"

class UnlockNoticeTask : public Task {
 public:
  static constexpr int kNoticeBits = 16;

  ~UnlockNoticeTask() override;
  bool update() override;
  void draw() override {}
  const char* name() const override { return "UnlockNoticeTask"; }
};

// The notice of each bit; empty for the bits that unlock nothing (4, 12 to 14): the game's
// own, and their English.
extern const std::array<std::string_view, UnlockNoticeTask::kNoticeBits> kUnlockNotices;
extern const std::array<std::string_view, UnlockNoticeTask::kNoticeBits> kUnlockNoticesEnglish;
// The notice of a bit in the language the player reads (app/language.h).
std::string_view unlockNotice(int bit);

// The lowest bit from 0 to 15 set in newUnlocks and not in unlockFlags; -1 for none.
int nextUnlockNotice(std::uint32_t newUnlocks, std::uint32_t unlockFlags);
