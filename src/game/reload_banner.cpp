/*
 * Works out its units once, on construction, then grants one at every fifth update while the game
 * is active. With two units they come on active updates 1 and 6, and the banner ends on update 11.
 */
#include "game/reload_banner.h"

#include "app/bitmap_font.h"
#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "app/task_list.h"

namespace {
constexpr int kSettingAdjustment[] = {10, 0, -10, -15};
constexpr int kMissileLimit = 98;
constexpr int kPointsPerExtraUnit = 100000;
constexpr int kReloadSound = 7;
constexpr engine::Argb kColour = 0xFFFFFFE0u;
}  // namespace

int ReloadBanner::adjustedCount(int count, int missileReloadSetting) {
  // An unknown setting counts as 1, which adjusts by 0.
  if (missileReloadSetting < 0 || missileReloadSetting > 3) missileReloadSetting = 1;
  // Widened so that the sum cannot overflow; 5 units on setting 2 give -5, so 0.
  const long long adjusted = static_cast<long long>(count) + kSettingAdjustment[missileReloadSetting];
  if (adjusted < 0) return 0;
  return adjusted > 1000000 ? 1000000 : static_cast<int>(adjusted);
}

ReloadBanner::ReloadBanner(int count) {
  unitsLeft_ = adjustedCount(count, resourceBank().settings.missileReload);
  taskList().reloadBanner = this;
}

ReloadBanner::~ReloadBanner() {
  if (taskList().reloadBanner == this) taskList().reloadBanner = nullptr;
}

bool ReloadBanner::update() {
  // The reload pauses with the game.
  TaskList& list = taskList();
  if (!list.game || !list.isActive(list.game)) return false;
  if (frameCount_ % kFramesPerUnit == 0) {
    if (unitsLeft_ <= 0) return true;
    PlayState& play = resourceBank().play;
    // A stock of 98 still rises to 99; from 99 on each unit becomes points, added unsigned so that
    // the score wraps rather than overflows.
    if (play.missiles > kMissileLimit) {
      play.score = static_cast<int>(static_cast<unsigned>(play.score) + kPointsPerExtraUnit);
    } else {
      play.missiles += 1;
    }
    soundBank().playSound(kReloadSound);
    unitsLeft_ -= 1;
  }
  ++frameCount_;
  return false;
}

void ReloadBanner::draw() {
  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  drawTextCentred(font, "RELOAD WEAPONS", 160, 192, kColour);
  font.closeBatch();
}
